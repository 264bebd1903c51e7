/*
 * Checks the suppliers' order files against expected bytes and then against names that could break
 * them. Most tests start from rightLens() and change single fields, so an expected text follows
 * from that line and the few set() calls before it. The last part reads the written files back
 * with small readers, one for each kind of format, and compares their structure for a plain name
 * with that for the hostile ones. Only the FRAL tests touch the disk, in temporary folders.
 */
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/error.h"
#include "core/files.h"
#include "core/text.h"
#include "suppliers/orderfiles/rules/ecs050_file.h"
#include "suppliers/orderfiles/rules/fral_files.h"
#include "suppliers/orderfiles/rules/hoya_edifact.h"
#include "suppliers/orderfiles/rules/lens_records.h"
#include "suppliers/orderfiles/rules/opsys_file.h"
#include "support/folders.h"
#include "support/hostile_names.h"
#include "support/test.h"

namespace suppliers {
namespace {

using B = Bestell;

// value() throws on an empty optional, so a mistyped number ends the test instead of passing as
// zero.
Decimal dpt(const char* text) { return Decimal::parse(QString::fromLatin1(text)).value(); }

/// A right lens with power, prism and extras, of a six-digit order.
Row<B> rightLens() {
  // No left field is set, so the tests that need a second lens add it themselves. The prism code
  // is in lower case and must still choose the group "P".
  return Row<B>{B::lf_nr.to(123456),
                B::brille.to(1),
                B::kommtext.to("Müller Jürgen"),
                B::kommnr.to("K-77"),
                B::rglas.to(true),
                B::rglascode.to("ABCD"),
                B::rzu1.to("HCX1"),
                B::rdurchm.to("70/65"),
                B::rsphaere.to(dpt("-1.25")),
                B::rzylinder.to(dpt("-0.5")),
                B::raddition.to(dpt("2")),
                B::rachse.to(90),
                B::rp1_code.to("p"),
                B::rp1_wert.to(dpt("1.5")),
                B::rp1_achse.to(90)};
}

QByteArray blanks(int count) { return QByteArray(count, ' '); }

// The record that rightLens() must give with a due day of 7; only reference, side and commission
// differ between calls. The pieces follow the order in which lensRecord appends its fields, so a
// change of width there has to be made here too.
QByteArray agRecord(const QByteArray& reference, char side, const QByteArray& commission) {
  return "AG" + reference + side + "01" + "ABCD  " + "HCX" + blanks(3) + blanks(3) + blanks(3) + "7065" + "-" + " 125" +
         "-" + "  50" + " 200" + " 90" + " 150 90   0  0" + "   0  0   0  0" + blanks(6) + " 7" + blanks(46) +
         commission.leftJustified(30, ' ') + blanks(98) + "N" + blanks(10) + "500";
}

TEST(LensRecords, WriteTheAgRecordFieldByField) {
  const QDate due(2026, 12, 7);
  const QByteArrayList records = lensRecords(rightLens(), 1, due, winFitCommission(rightLens()));
  ASSERT_EQ(records.size(), 1);
  EXPECT_EQ(records[0].size(), 277);
  // Code page 850 has "ü" at 0x81, where Windows-1252, which the DX3 record uses, has it at 0xFC.
  EXPECT_EQ(records[0], agRecord("001123456", '0', "M\x81ller J\x81rgen"));
  // Offset 135 is the commission's first byte; the checks further down cut the field out at the
  // same place.
  EXPECT_EQ(quint8(records[0][135]), 'M');

  Row<B> both = rightLens();
  // Ten digits, so that counter and order together overflow the nine of the reference.
  both.set(B::lf_nr, qint64(1234567890));
  both.set(B::lglas, true);
  both.set(B::kommart, 2);
  const QByteArrayList pair = lensRecords(both, 3, {}, ruppCommission(both));
  ASSERT_EQ(pair.size(), 2);
  // Counter 3 and order 1234567890 make "31234567890"; the last nine digits are "234567890",
  // followed by "0" for the right side.
  EXPECT_EQ(pair[0].mid(2, 10), "2345678900") << "the last nine digits of counter and order, then the side";
  EXPECT_EQ(pair[1].mid(2, 10), "2345678901");
  EXPECT_EQ(pair[0].mid(135, 30), QByteArray("K-77").leftJustified(30)) << "kind 2 sends the number";
  EXPECT_EQ(pair[1].mid(87, 2), "  ") << "no due date";
  EXPECT_EQ(pair[1].mid(14, 6), "      ") << "the left lens has no code";
  // Offset 53 is where the two prism groups begin, 14 characters each. Without a code neither is
  // chosen, and both hold zeros.
  EXPECT_EQ(pair[1].mid(53, 28), "   0  0   0  0   0  0   0  0") << "no prism code";
  both.set(B::kommart, 3);
  EXPECT_EQ(lensRecords(both, 1, {}, ruppCommission(both))[0].mid(135, 30), blanks(30));
}

TEST(LensRecords, RefuseAValueThatDoesNotFitItsField) {
  Row<B> line = rightLens();
  // 100.00 is 10000 hundredths, one digit more than the four of the field. The message has to name
  // both the order and the field.
  line.set(B::rsphaere, dpt("100"));
  try {
    lensRecords(line, 1, {}, {});
    FAIL() << "a sphere of 100 dpt has five digits";
  } catch (const Refusal& refusal) {
    EXPECT_THAT(refusal.message(), HasText("123456"));
    EXPECT_THAT(refusal.message(), HasText("sphaere"));
  }
  line = rightLens();
  // -10.00 is "-1000", five characters. The AG record would take this cylinder, as it keeps the
  // sign in a field of its own.
  line.set(B::rzylinder, dpt("-10"));
  EXPECT_THROW(dx3Record(line, "4711", "geheim"), Refusal) << "the DX3 cylinder has four places with its sign";
}

TEST(Dx3Record, HoldsBothLensesAndTheAccessIn220Characters) {
  Row<B> line = rightLens();
  line.set(B::rglascode, "ABC123");
  line.set(B::rsphaere, dpt("-1.25"));
  line.set(B::rachse, 5);
  line.set(B::raddition, dpt("0.75"));
  line.set(B::rfarbcode, "BR");
  // The 39 characters of one lens: code, diameter, sphere, cylinder, axis, addition, two extras, a
  // blank, colour and four blanks.
  const QByteArray right =
      QByteArray("ABC123") + "7065" + "-125 " + "-50 " + "005" + "075" + "HCX" + "   " + " " + "BR " + blanks(4);
  // The left lens is not ordered and leaves 39 blanks. The commission is cut to eight characters,
  // and the 107 blanks after it are the fields of 30 and 77.
  const QByteArray expected =
      "DX3" + right + blanks(39) + "M\xFCller J" + blanks(107) + "4711  " + "geheim  " + blanks(10) + "\r\n";
  EXPECT_EQ(dx3Record(line, " 4711", "geheim"), expected);
  EXPECT_EQ(expected.size(), 222);

  line.set(B::rachse, 0);
  line.set(B::raddition, Decimal());
  line.set(B::rsphaere, Decimal());
  // Offset 9 follows "DX3" and the six characters of the code. The 15 characters are the diameter,
  // a sphere of "0", the cylinder and the first two places of the blank axis.
  EXPECT_EQ(dx3Record(line, "", "").mid(9, 15), QByteArray("70650    -50   ")) << "zeros stay blank";
  line.set(B::rglascode, "");
  // The flag is still set, so there is a record, but both halves of 39 are blank.
  EXPECT_EQ(dx3Record(line, "", "").mid(3, 78), blanks(78)) << "a flagged lens without code";
  line.set(B::rglas, false);
  EXPECT_TRUE(dx3Record(line, "", "").isEmpty());
}

HoyaEdiAccount account() { return {"123456789012.1234", "654321", "ABC01", "pw", "ABCD01", "777777"}; }

TEST(HoyaInterchange, WritesOneLineWithALineItemPerLens) {
  const QDateTime moment(QDate(2026, 12, 24), QTime(14, 5));
  Row<B> line = rightLens();
  // The apostrophe ends a segment in EDIFACT, so it must come out as "?'"; the blank is dropped
  // from the party name.
  line.set(B::kommtext, "O'Neil Ann");
  const HoyaInterchange single = hoyaInterchange({line}, account(), "Filiale Nord 2", moment);
  EXPECT_EQ(single.lenses, 1);
  // UNT counts from UNH to itself: four segments of the head, five for the lens, then UNS and UNT
  // make 11. UNB and UNZ are not counted.
  EXPECT_EQ(single.bytes,
            "UNB+UNOB:3+123456789012.1234+654321+261224:1405+ABC01+pw:BB+++++1'UNH+38+ORDERS:D:93A:UN+ABCD01'"
            "BGM+220+01+'DTM+137:202612241405:203'NAD+BY+777777::91++FilialeNord2'LIN+1'QTY+21:1'"
            "FTX+AAA+1++GLA*ABCD*R*70/65*-125*-50*90*200*HCX1***<:DEZ*********<:RED***********<:DIV**********<'"
            "RFF+CR:1234561:1'NAD+BY+777777::91++O?'NeilAnn'UNS+S'UNT+00011+38'UNZ+1+ABC01'");

  const QString longBranch = "Filiale Nord " + QString(200, 'x');
  // "FilialeNord" has 11 characters once its blank is gone, so 24 of the "x" fill up the 35.
  const QString cut = QString("FilialeNord") + QString(24, 'x');
  EXPECT_THAT(QString(hoyaInterchange({line}, account(), longBranch, moment).bytes),
              HasText("NAD+BY+777777::91++" + cut + "'LIN"))
      << "a party name holds 35 characters";
  // The apostrophe is the 35th character and the last one kept. With its release character the
  // name takes 36 places, because the cut comes before the release.
  EXPECT_THAT(QString(hoyaInterchange({line}, account(), QString(34, 'x') + "'Nord", moment).bytes),
              HasText("NAD+BY+777777::91++" + QString(34, 'x') + "?''LIN"))
      << "a release is kept with its character";

  // The code alone adds the left lens, since the interchange looks at lens codes and not at the
  // ordered flags. Its five segments raise the count from 11 to 16.
  line.set(B::lglascode, "L+1");
  line.set(B::brille, 2);
  line.set(B::tracer, true);
  const HoyaInterchange pair = hoyaInterchange({line}, account(), "Nord", moment);
  EXPECT_EQ(pair.lenses, 2);
  EXPECT_THAT(QString(pair.bytes), HasText("UNT+00016+38'"));
  EXPECT_THAT(QString(pair.bytes), HasText("LIN+2'"));
  EXPECT_THAT(QString(pair.bytes), HasText("RFF+CR:1234562:2'"));
  EXPECT_THAT(QString(pair.bytes), HasText("GLA*L?+1*L*"));
  EXPECT_THAT(QString(pair.bytes), HasText("RED*2**********<"));
  EXPECT_FALSE(pair.bytes.contains('\n'));
  // Without lines there remain UNH, BGM, DTM, NAD, UNS and UNT, which are six.
  EXPECT_THAT(QString(hoyaInterchange({}, account(), "Nord", moment).bytes), HasText("UNS+S'UNT+00006+38'"));
}

TEST(OpsysFile, WritesTheTaggedRecordsOfTheOrderedLenses) {
  Row<B> line = rightLens();
  line.set(B::rglasbez, "Varilux | Comfort");
  // Filter "2" is sent as option 3, seen below as "313": tag 31 and the value 3.
  line.set(B::rfil2, "2");
  line.set(B::rvpty, dpt("89.9"));
  line.set(B::rzu3bez, "Entspiegelung");
  // This name already has its "$" and must not get a second one. It is listed although the left
  // lens is not ordered.
  line.set(B::lzu3bez, "$Tönung");
  // The right side has a distance and a height; the left values are empty, but no left record is
  // written that would need them.
  OpsysCustomer customer{"Huber", "Franz", "", {dpt("32.5"), Decimal()}, {"9,5", ""}};
  const OpsysSender sender{"YOL", "Optik Huber", "Hauptstr. 1", "Wien", "01 234"};
  const QDateTime moment(QDate(2026, 12, 24), QTime(14, 5));
  const QString text = QString::fromLatin1(opsysFile(line, customer, sender, true, moment));
  const QStringList records = text.split("\r\n");
  // Header, one lens, one centration, name and end are five records; the sixth piece is the empty
  // text after the last line break.
  ASSERT_EQ(records.size(), 6) << text.toStdString();
  EXPECT_EQ(records[0],
            "00|04YOL|05              |06AT|09           001|10202612241405|1200000000123456|"
            "20$Entspiegelung $Tönung |21EUR|22        888888|23Optik Huber|24Hauptstr. 1|25         |"
            "26Wien|27         01 234");
  EXPECT_EQ(records[1],
            "01|010001|05ABCD|06ESS|077065|082|091|10-0125|11-0050|12090|130200|140150|15090|270|280|"
            "290|30|313|35Varilux   Comfort|360000008990|37CX1|430000000000|9312|940000|95000");
  EXPECT_EQ(records[2], "08|091|10325|11095|") << "9,5 mm are 095 tenths";
  EXPECT_EQ(records[3], "12|04Huber|05Franz|");
  EXPECT_EQ(records[4], "99|01FIN");
  EXPECT_EQ(records[5], "");

  // A height without decimals still becomes tenths, 22 as "220", and any salesperson brings in tag
  // 17.
  customer.height[0] = "22";
  customer.salesperson = "HU";
  const QString again = QString::fromLatin1(opsysFile(line, customer, sender, false, moment));
  EXPECT_THAT(again, HasText("|11220|"));
  EXPECT_THAT(again, HasText("|17Opsys|"));
  EXPECT_THAT(again, HasText("12|04 |05 |"));
}

/// Writes what the line's file is to hold, as the desk does with its stamp; false when no lens is ordered.
bool writeFralOrder(const QString& supplierFolder, const QString& fileName, const Row<B>& line) {
  // The path comes first, so a missing folder throws before anything is read or written.
  const QString path = fralOrderPath(supplierFolder, fileName);
  // A file that is not there yet is treated as an empty one; otherwise the new keys are put into
  // the present content.
  const std::optional<QByteArray> text = fralOrderText(readFileIfThere(path).value_or(QByteArray()), line);
  if (text) writeFileWhole(path, *text);
  return text.has_value();
}

TEST(FralOrder, WritesTheOrderedLensesAndDropsASideThatIsNoLongerOrdered) {
  QTemporaryDir folder;
  QDir(folder.path()).mkdir("Fral");
  Row<B> line = rightLens();
  line.set(B::lf_nr, qint64(100030));
  line.set(B::lglas, true);
  line.set(B::lglascode, "LX");
  line.set(B::lzu1, "AR");
  EXPECT_EQ(fralFileName(line), "FRL_001000301.DAT");
  EXPECT_EQ(easyOrderFileName(line), "FRAL00100030.INI");
  // Eleven digits against the nine of the filling.
  line.set(B::lf_nr, qint64(1000000030));
  EXPECT_EQ(fralFileName(line), "FRL_10000000301.DAT") << "a long number is never cut";

  ASSERT_TRUE(writeFralOrder(folder.path(), "FRL.DAT", line));
  const QString path = folder.path() + "/Fral/FRL.DAT";
  // Both lenses are ordered, so the coatings are the left lens's: "AR" stands and the right one's
  // "HCX1" does not appear. Left powers that were not set are written as "0.00", since that side
  // has a lens code.
  EXPECT_EQ(readFile(path),
            "[Refraction]\r\nRSphere=-1.25\r\nRCylinder=-0.50\r\nRaxis=90.00\r\nRaddition=2.00\r\n"
            "RPrism=1.50\r\nRBase=90.00\r\nLSphere=0.00\r\nLCylinder=0.00\r\nLaxis=0.00\r\n"
            "Laddition=0.00\r\nLPrism=0.00\r\nLBase=0.00\r\n[Lens0]\r\nRGlassCode=ABCD\r\n"
            "RGlassDiameterText=70/65\r\nCoatingColorCode=\r\nCoatingReflexLayer=AR\r\n"
            "CoatingHardLayer=\r\nLGlassCode=LX\r\nLGlassDiameterText=\r\n[Order0]\r\n"
            "Commission=M\xFCller J\xFCrgen\r\n");

  // The second run starts from the file that the first one wrote. The left keys must go, and the
  // coating must change back to the right lens's.
  line.set(B::lglas, false);
  ASSERT_TRUE(writeFralOrder(folder.path(), "FRL.DAT", line));
  const IniFile file = iniFileAt(path);
  EXPECT_FALSE(file.read().contains("Refraction", "LSphere"));
  EXPECT_FALSE(file.read().contains("Lens0", "LGlassCode"));
  EXPECT_EQ(file.value("Lens0", "CoatingReflexLayer"), "HCX1");

  // Having no lens to order is answered with false and leaves no file behind, whereas a missing
  // folder is an Error.
  line.set(B::rglas, false);
  EXPECT_FALSE(writeFralOrder(folder.path(), "NONE.DAT", line));
  EXPECT_FALSE(QFile::exists(folder.path() + "/Fral/NONE.DAT"));
  EXPECT_THROW(writeFralOrder(folder.path() + "/missing", "FRL.DAT", rightLens()), Error);
}

}  // namespace
}  // namespace suppliers

namespace suppliers {
namespace {

TEST(Ecs050File, WritesHeaderLensRecordsAndEnd) {
  Row<B> line = rightLens();
  line.set(B::rglascode, "544");
  line.set(B::rsphaere, dpt("-2.25"));
  line.set(B::rzylinder, dpt("-0.75"));
  line.set(B::rachse, 5);
  line.set(B::rp1_code, "P");
  line.set(B::rp1_achse, 0);
  line.set(B::rzu5bez, "Flach");
  line.set(B::rzu2, "2105");
  line.set(B::rfarbcode, "GR");
  line.set(B::wufar, "Braun");
  line.set(B::vonprozr, 80);
  line.set(B::bisprozr, 20);
  line.set(B::pdr, dpt("32.5"));
  line.set(B::fsgink, dpt("-2.5"));
  line.set(B::rlesedist, Decimal(40));
  line.set(B::lglas, true);
  line.set(B::lglascode, "LEFT7");
  line.set(B::lsphaere, Decimal());
  line.set(B::lp1_code, "P");
  line.set(B::lp1_wert, dpt("1.5"));
  line.set(B::lis_vis, "5");
  line.set(B::kommnr, "42");
  const Ecs050File file = ecs050File({line}, {ecs050Customer(" 1234567"), 41, true});
  ASSERT_EQ(file.lenses, 2);
  const QList<QByteArray> records = file.bytes.split('\n');
  // Header, two lenses and end, then the empty piece after the last LF. The split is at LF alone,
  // so the CR stays at the end of the pieces.
  ASSERT_EQ(records.size(), 5);
  EXPECT_EQ(records[0], "K00000223456700000410000041\r");
  EXPECT_EQ(records[1].size(), 252);
  EXPECT_EQ(records[3], "E003\r");
  const QByteArray right = records[1];
  EXPECT_EQ(right.left(24),
            "P0010123456"
            "01"
            "/"
            "000000001"
            " ");
  EXPECT_EQ(right.mid(24, 8), "      42");
  EXPECT_EQ(right.mid(32, 30), QByteArray("       M\xFC"
                                          "ller J\xFC"
                                          "rgen")
                                   .leftJustified(30));
  // Read by position, this holds the code "544", the diameter "70", the axis "001" to "-0225" and
  // "-0752" for the powers of -2.25 and -0.75, and "00005" with the axis of 5.
  EXPECT_EQ(right.mid(62, 29), "W00054470 001-0225-075200005R");
  EXPECT_EQ(right.mid(91, 1), "7") << "FLACH";
  EXPECT_EQ(right.mid(94, 20), "P0000  000P0150IN000");
  EXPECT_EQ(right.mid(176, 19), "ETGR Braun8020     ");
  EXPECT_EQ(right.mid(219, 3), "325");
  // -2.5 is sent as a sign and three digits of tenths.
  EXPECT_EQ(right.mid(225, 4), "-025");
  EXPECT_EQ(right.mid(236, 4), "  40");
  const QByteArray left = records[2];
  EXPECT_EQ(left.mid(14, 9), "000000002");
  EXPECT_EQ(left.mid(24, 8), "00000042") << "the left lens fills the number with zeros";
  EXPECT_EQ(left.mid(62, 1), "E");
  EXPECT_EQ(left.mid(104, 10), "P0150AU000");
  // The same four places that hold the right lens's reading distance hold "05" and two blanks
  // here, where the left lens has its `lis_vis` of 5 and no distance.
  EXPECT_EQ(left.mid(236, 4), "05  ");

  // Seven characters are too many for the code. The refusal must leave no bytes at all, not a file
  // with one lens fewer, and must name the field.
  line.set(B::rglascode, "1234567");
  const Ecs050File refused = ecs050File({line}, {"000001", 1, false});
  EXPECT_TRUE(refused.bytes.isEmpty());
  EXPECT_THAT(refused.refused.value(0), HasText("glascode"));
}

}  // namespace
}  // namespace suppliers

namespace suppliers {
namespace {

/// The lines of a file as a reader that knows no better sees them: a line ends at CR, LF or both.
QStringList readerLines(const QByteArray& file) {
  // The pair CR LF stands first in the pattern; with "\r" before it, one line end would count as
  // two.
  return QString::fromLatin1(file).split(QRegularExpression("\r\n|\r|\n"));
}

/// Fixed-width records with the bytes of one field masked: what remains, and every width, must not change.
QStringList fixedRecords(const QByteArray& file, int start, int width) {
  QStringList records = readerLines(file);
  for (QString& record : records) {
    // The mask is as wide as the field, so the record's length stays and any shift of later fields
    // shows. Pieces that end before the field, such as the empty last one, are left alone.
    if (record.size() > start) record.replace(start, width, QString(width, '#'));
  }
  return records;
}

/// The segments of an interchange as an EDIFACT reader splits them, "?" releasing the next character: each its tag
/// and the number of components of each element. The count in UNT must be that of the segments from UNH.
QStringList interchangeSegments(const QByteArray& file) {
  QStringList segments;
  // The elements of the segment being read, each a list of components. There is one empty
  // component from the start, so that back().back() has something to append to.
  QList<QStringList> elements{{""}};
  const QString text = QString::fromLatin1(file);
  for (qsizetype at = 0; at < text.size(); ++at) {
    const QChar c = text[at];
    if (c == '?') {
      // The character after "?" is taken as plain text and stepped over, so a released separator
      // splits nothing. At the end of the text mid() gives an empty string.
      elements.back().back() += text.mid(++at, 1);
    } else if (c == '+') {
      elements.append({""});
    } else if (c == ':') {
      elements.back().append("");
    } else if (c == '\'') {
      // Contents are dropped and the shape is kept: "QTY+21:1'" becomes "QTY 2", a tag and one
      // element of two components.
      QString segment = elements.front().front();
      for (const QStringList& element : elements.mid(1)) segment += " " + QString::number(element.size());
      if (segment.startsWith("UNT")) {
        // UNT itself is not in the list yet, hence the 1. With UNB and ten segments from UNH on,
        // 11 - 1 + 1 gives 11.
        const qsizetype fromUnh = segments.size() - segments.indexOf(QRegularExpression("^UNH.*")) + 1;
        segment += elements[1][0].toInt() == fromUnh ? " counted" : " miscounted";
      }
      segments << segment;
      elements = {{""}};
    } else {
      elements.back().back() += c;
    }
  }
  // Whatever follows the last terminator is listed too, so text that slipped out of its segment
  // makes a difference.
  return segments << "rest " + elements.front().front();
}

/// Tagged records: each with the tags of its fields between "|".
QStringList taggedRecords(const QByteArray& file) {
  QStringList records;
  for (const QString& line : readerLines(file)) {
    QStringList tags;
    // Tags have two characters, so the values fall away and only the sequence of fields is
    // compared.
    for (const QString& field : line.split('|')) tags << field.left(2);
    records << tags.join('|');
  }
  return records;
}

/// Profile lines: a section, or the key of a line.
QStringList profileLines(const QByteArray& file) {
  QStringList lines;
  // An extra line that a name brought in would show up as an extra key or section.
  for (const QString& line : readerLines(file)) lines << (line.startsWith('[') ? line : line.section('=', 0, 0));
  return lines;
}

/// An order line of both lenses that carries the name wherever the makers' files take a text.
Row<B> namedLine(const QString& name) {
  Row<B> line = rightLens();
  // Both lenses are ordered, so writers that skip an unordered side still write two lenses here.
  line.assign({B::kommtext.to(name), B::lglas.to(true), B::lglascode.to("LX"), B::rglasbez.to(name),
               B::rzu1bez.to(name), B::lzu3bez.to(name)});
  return line;
}

TEST(OrderFiles, NoNameAddsARecordOrShiftsAField) {
  const QDateTime moment(QDate(2026, 12, 24), QTime(14, 5));
  const OpsysSender sender{"YOL", "Optik Huber", "Hauptstr. 1", "Wien", "01 234"};
  // Pairs a way of writing the file with the reader that reduces it to its structure. The second
  // argument of `file` is the name again, for writers that take a commission, a branch or a
  // customer besides the line.
  struct Writer {
    const char* name;
    std::function<QByteArray(const Row<B>&, const QString&)> file;
    std::function<QStringList(const QByteArray&)> reader;
  };
  const std::vector<Writer> writers{
      {"AG",
       [](const Row<B>& line, const QString& name) { return lensRecords(line, 1, {}, name).join("\r\n") + "\r\n"; },
       [](const QByteArray& file) { return fixedRecords(file, 135, 30); }},
      {"DX3", [](const Row<B>& line, const QString&) { return dx3Record(line, "4711", "geheim"); },
       [](const QByteArray& file) { return fixedRecords(file, 81, 8); }},
      {"ECS050",
       [](const Row<B>& line, const QString&) {
         return ecs050File({line}, {"001234", 41, true}).bytes;
       },
       [](const QByteArray& file) { return fixedRecords(file, 32, 30); }},
      {"EDIFACT",
       [&](const Row<B>& line, const QString& name) { return hoyaInterchange({line}, account(), name, moment).bytes; },
       interchangeSegments},
      {"Opsys",
       [&](const Row<B>& line, const QString& name) {
         return opsysFile(line, {name, name, name, {}, {}}, sender, true, moment);
       },
       taggedRecords},
      {"FRAL",
       [](const Row<B>& line, const QString&) {
         // A fresh folder for each call, so that keys from the name before can't lie in the file
         // and be merged.
         QTemporaryDir folder;
         QDir(folder.path()).mkdir("Fral");
         writeFralOrder(folder.path(), "FRL.DAT", line);
         return readFile(folder.path() + "/Fral/FRL.DAT");
       },
       profileLines}};
  for (const Writer& writer : writers) {
    const QStringList plain = writer.reader(writer.file(namedLine(plainName), plainName));
    // An empty file gives one piece in these readers; without this check, writers that wrote
    // nothing would compare as equal.
    ASSERT_GE(plain.size(), 2) << writer.name;
    // A name of blanks is no name, which a tagged file leaves out.
    const QStringList unnamed = writer.reader(writer.file(namedLine({}), {}));
    for (const QString& name : hostileNames) {
      // A blank name is compared with the file of an empty one, because a tag such as Opsys's 40
      // is left out when its text is blank.
      EXPECT_EQ(writer.reader(writer.file(namedLine(name), name)), isBlank(name) ? unnamed : plain)
          << writer.name << " " << name;
    }
  }
  EXPECT_THAT(QString(hoyaInterchange({namedLine("Kowalski Michał")}, account(), "Nord", moment).bytes),
              HasText("NAD+BY+777777::91++KowalskiMichal'UNS"));
  // CR and LF each become one blank, which keeps the field's width, and "ł", which code page 850
  // lacks, becomes "l".
  EXPECT_EQ(lensRecords(namedLine("Kowalski\r\nMichał"), 1, {}, "Kowalski\r\nMichał")[0].mid(135, 30),
            QByteArray("Kowalski  Michal").leftJustified(30));
}

}  // namespace
}  // namespace suppliers
