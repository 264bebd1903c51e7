/*
 * Checks, character by character, the fixed-width file that eldaFile builds from a run, an insurer
 * with its branch and a list of claims. The fixture keeps the run and the group; a test changes
 * them or a claim first, then calls lines(), which builds the file, decodes it and splits it into
 * records. types() turns these into the sequence of record types, which several tests assert
 * before they index single records, and at() cuts out the fields. The last test takes the longer
 * way, from database rows through writeEldaFile to a file on disk.
 */
#include "money/insurers/rules/elda_file.h"
#include "core/files.h"
#include "core/settings.h"
#include "data/tables/insurers/ka_ab_memo.h"
#include "driver/window_test.h"
#include "support/hostile_names.h"

namespace money {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The characters of a record at a position counted from 1, as the layouts count them.
QString at(const QString& line, int from, int length) { return line.mid(from - 1, length); }

// Google Test builds a new fixture for each test, so a change such as run.vat = 7 does not reach
// the next one.
class EldaFile : public EmptyShopTest {
 protected:
  EldaFile() {
    group.insurer = Row<Kadress>{Kadress::kasse.to("OGKK"), Kadress::str.to("13"), Kadress::bl.to("4"),
                                 Kadress::uvst.to("11"), Kadress::uid.to("ATU12345678")};
    // vpnr and vpnr3 differ, so the 123456 expected in the records shows which of the two was
    // read. vpadr has one digit on purpose: it must come out filled as 07.
    group.branch = Row<Filialen>{Filialen::fil_nr.to(1),       Filialen::titel.to("Optik"),
                                 Filialen::name1.to("Größl"),  Filialen::plz.to("4020"),
                                 Filialen::vpnr.to("123456"),  Filialen::vpnr3.to("654321"),
                                 Filialen::vpadr.to("7"),      Filialen::bl.to(4),
                                 Filialen::atunr.to("ATU999"), Filialen::iban1.to("AT611904300234573201")};
    // The time stamp is fixed, not taken from the clock, so that the expected 02042026 and 090507
    // hold on any day. The single-digit hour, minute and second show that each is filled to two
    // digits.
    run = {2026, 3, "26030S0001", {2026, 3, 31}, eldaVersions(18).front(), {{2026, 4, 2}, {9, 5, 7}}, 20, true, true};
  }

  /// A self-insured spectacles claim with one position: material of 60,00 at 20 %, as the claim window stores it.
  Row<KaAb> claim(const std::vector<Assignment>& more = {}) {
    // The amounts fit together: 60.00 gross at 20 % is 50.00 net; the insured person bears 12.00,
    // of which 2.00 is VAT, and 48.00 remains for the insurer. The quantity of 2 does not multiply
    // the amount: record 30 is expected to state 50.00 net for the whole position.
    Row<KaAb> row{KaAb::ka_ab_id.to(++ids),
                  KaAb::selbsver.to(true),
                  KaAb::kaname.to("Huber"),
                  KaAb::kavorname.to("Eva"),
                  KaAb::kavers_nr.to("1234"),
                  KaAb::kagebdat.to(QDate(1980, 5, 17)),
                  KaAb::kagesch.to(2),
                  KaAb::kaplz.to("4020"),
                  KaAb::kastrasse.to("Weg 1"),
                  KaAb::kaort.to("Linz"),
                  KaAb::gruppe.to("1"),
                  KaAb::vodatum.to(QDate(2026, 3, 2)),
                  KaAb::datum.to(QDate(2026, 3, 4)),
                  KaAb::abgabdat.to(QDate(2026, 3, 9)),
                  KaAb::kaferne.to("F"),
                  KaAb::kafspwr.to(2.25_dec),
                  KaAb::kafzlwr.to(-0.5_dec),
                  KaAb::kaaddwr.to(1.5_dec),
                  KaAb::pos_1.to("LO1*"),
                  KaAb::anz_1.to(2),
                  KaAb::vart_1.to("0"),
                  KaAb::brutto1.to(60),
                  KaAb::matuza1.to(20),
                  KaAb::seite1.to("B"),
                  KaAb::btto.to(60),
                  KaAb::ntto.to(50),
                  KaAb::sbsum.to(12),
                  KaAb::usbsum.to(2),
                  KaAb::za_betrag.to(48)};
    // The given fields replace those above, and nothing is recalculated. A caller that changes a
    // position must also pass btto, ntto, sbsum or za_betrag if its test depends on them.
    row.assign(more);
    return row;
  }

  // Windows-1252 has one byte for each character, so 128 characters after decoding mean 128 bytes
  // in the file. The checks in here are EXPECTs: a wrong length is reported, and the calling test
  // goes on.
  QStringList lines(const Rows<KaAb>& claims, const EldaMemos& memos = {}) {
    const QString text = fromWindows1252(eldaFile(run, group, claims, memos));
    QStringList all = text.split("\r\n");
    // The last record ends with CR LF too, so the split leaves an empty piece behind it.
    // takeLast() checks that piece and removes it, which makes all.back() the closing record.
    EXPECT_EQ(all.takeLast(), "");
    for (const QString& line : all) EXPECT_EQ(line.size(), 128) << line.toStdString();
    return all;
  }
  // Position 21 holds the type in the records between the first and the last. In the first it
  // falls into HHHH000001 and in the last into the line count, so both are shown as "-".
  static QStringList types(const QStringList& lines) {
    QStringList types;
    for (const QString& line : lines) types << (line == lines.front() || line == lines.back() ? "-" : at(line, 21, 2));
    return types;
  }

  EldaGroup group;
  EldaRun run;
  int ids = 0;
};

TEST_F(EldaFile, OneClaimIsLaidOutFieldByField) {
  const QStringList file = lines({claim()});
  ASSERT_THAT(types(file), ElementsAre("-", "00", "01", "06", "30", "32", "34", "36", "39", "99", "-"));
  // The ASSERT above has made sure of eleven records, so these indexes exist.
  const QString lead = file[0], start = file[1], voucher = file[2], address = file[3], position = file[4],
                aid = file[5], sums = file[6], invoice = file[7], iban = file[8], counts = file[9], closing = file[10];
  // The length of the expected text decides how many characters are compared; positions that no
  // entry covers stay unchecked. The reference is valid because the records are locals that
  // outlive the table.
  struct Field {
    const QString& line;
    int from;
    QString expected;
  };
  const QString blank7(7, ' ');
  // Amounts are cents filled with zeros on the left: 48.00 is 0000004800 in a field of ten and its
  // VAT of 8.00 is 00000800 in one of eight. Quantities and lens values are hundredths as well, so
  // 2 becomes 000200 and -0.5 becomes -0050. Texts are filled with blanks on the right. The
  // closing count of 000011 includes the first and the last record.
  const Field fields[] = {
      {lead, 1,
       "00" + blank7 +
           "11"
           "123456 "
           "13"
           "HHHH000001"
           "02042026"
           "090507"
           "Optik Größl"},
      {lead, 90,
       "AUT"
       "4020   "
       "13"},
      {lead, 120, "18" + blank7},
      {start, 1,
       "13"
       "4"
       "123456"
       "07"
       "26"
       "03"
       "00001"
       "00"
       "01"
       "020426"
       "18" +
           blank7 +
           "123456"
           "123456"
           "07"
           "67"
           "4"
           "ATU999        "
           "ATU12345678   "
           "000000000"
           "20"
           "007"
           "000"},
      {voucher, 23,
       "13"
       "4"
       "00001"
       "00"},
      {voucher, 33,
       QString("Huber").leftJustified(30) + QString("Eva").leftJustified(15) +
           "1234"
           "170580"
           "001"
           "020326"
           "040326"
           "402000"
           " "
           "000000"
           "123456"
           "07"
           "67"
           "4"
           "0"
           " "},
      {address, 23,
       "AUT"
       "4020     "
       "Weg 1"},
      {address, 90, QString(13, ' ') + "2"},
      {position, 23,
       QString("LO1*").leftJustified(18) +
           "000200"
           "00005000"
           "00"
           "20"
           "000" +
           QString(15, ' ')},
      {position, 77,
       "F+0225-0050 0000 0000"
       "  0000 0000 0000 0000"
       "+0150"
       " "
       "0"
       "3"
       "  "},
      {aid, 23,
       "00"
       "0000004800"
       "00000800"
       "00001200"
       "000200"
       "0000006000"
       "0000005000"
       "090326"
       "000000"
       "00"
       "00000"
       "N"
       "00000000"
       "000000"
       "00000000"
       "0000      "},
      {sums, 23,
       "0000004800"
       "00000800"
       "00001200"
       "000200"
       "0000006000"
       "0000005000"
       "0000000000"
       "        "
       "0000000000"
       "0000"},
      {invoice, 23,
       "26030S0001"
       "310326"
       "0000004800"
       "00000800"
       "00001200"
       "00000200"
       "000000000000"
       "00000000"
       "000000000000"
       "0000006000"
       "0000005000"
       "0000"},
      {iban, 23, QString("IBAN:AT611904300234573201").leftJustified(100) + "      "},
      {counts, 23,
       "00001"
       "00000"
       "00001"
       "00001"
       "00001"
       "00001"
       "00001"
       "00001"
       "00000"
       "01"
       "0000000000"},
      {closing, 1,
       "99" + blank7 +
           "11"
           "123456 "
           "13"
           "000011"},
  };
  for (const Field& field : fields)
    EXPECT_EQ(at(field.line, field.from, field.expected.size()), field.expected) << field.from;
}

// Two positions of 1.000,00 at 20 % hold 333,33 of VAT together, as the invoice states it: the aid, the claim and the
// invoice state the VAT of their sums and the net that it leaves; each position states its own.
TEST_F(EldaFile, TheVatOfASumIsRoundedOnceAndTheNetIsWhatItLeaves) {
  const QStringList file =
      lines({claim({KaAb::pos_1.to("HG1"), KaAb::anz_1.to(1), KaAb::brutto1.to(1000), KaAb::pos_2.to("HG2"),
                    KaAb::anz_2.to(1), KaAb::brutto2.to(1000), KaAb::matuza2.to(20), KaAb::btto.to(2000),
                    KaAb::ntto.to(1666.67_dec), KaAb::sbsum.to(0), KaAb::usbsum.to(0), KaAb::za_betrag.to(2000)})});
  ASSERT_THAT(types(file), ElementsAre("-", "00", "01", "06", "30", "30", "32", "34", "36", "39", "99", "-"));
  // 1000.00 / 1.2 gives 833.33 for each position. Twice that is 1666.66, one cent less than the
  // 1666.67 expected of the sums below, so the sums cannot be added up from rounded positions.
  for (const int position : {4, 5}) EXPECT_EQ(at(file[position], 47, 8), "00083333");
  EXPECT_EQ(at(file[6], 35, 8), "00033333") << "the aid's VAT";
  EXPECT_EQ(at(file[6], 57, 20),
            "0000200000"
            "0000166667");
  // The same VAT stands at 35 in record 32, at 33 in record 34 and at 49 in record 36, because the
  // fields before it differ; record 32, for one, begins with the two digits of the discount rate.
  EXPECT_EQ(at(file[7], 33, 8), "00033333") << "the claim's VAT";
  EXPECT_EQ(at(file[8], 49, 8), "00033333") << "the invoice's VAT";
  EXPECT_EQ(at(file[8], 115, 10), "0000166667");
  // This claim keeps the fixture's btto of 60 and changes za_betrag alone, so the 333.33 must come
  // from za_betrag: 2000.00 less 1666.67.
  const VatByRate invoiced = invoicedVat({claim({KaAb::za_betrag.to(2000)})}, 20);
  EXPECT_EQ(invoiced.vat(), 333.33_dec);
}

TEST_F(EldaFile, TwoAidsShareTheInsuredShareAndTheDiscount) {
  // The text "weiterer Behelf" in slot 2 starts the second aid and gets no record 30 of its own.
  // The second aid's gross of 120.00 is made up of netto3 with 36 and brutto3 with 84. btto and
  // za_betrag keep the fixture's values, so the totals expected below have to come from the
  // positions.
  Row<KaAb> twoAids =
      claim({KaAb::pos_2.to("weiterer Behelf"), KaAb::pos_3.to("B7"), KaAb::anz_3.to(1), KaAb::netto3.to(36),
             KaAb::arbuza3.to(20), KaAb::brutto3.to(84), KaAb::matuza3.to(20), KaAb::kanahe.to("N"),
             KaAb::kanspwr.to(3), KaAb::sbsum.to(20), KaAb::rabproz.to(5), KaAb::rabbetrag.to(10), KaAb::reha1.to("1"),
             KaAb::reha2.to("2"), KaAb::aufzahl01.to(5), KaAb::aufzahl02.to(7)});
  const QStringList file = lines({twoAids});
  ASSERT_THAT(types(file), ElementsAre("-", "00", "01", "06", "30", "32", "30", "32", "34", "36", "39", "99", "-"));
  // The first aid has only the far block, the second only the near one.
  EXPECT_EQ(at(file[4], 77, 22), "F+0225-0050 0000 0000 ");
  // The 22nd character read here is position 98, where the near block begins. One comparison thus
  // covers the whole far block and the mark of the near one.
  EXPECT_EQ(at(file[6], 77, 22), "  0000 0000 0000 0000N");
  // Each aid bears half of the insured share (10.00) and of the discount (5.00).
  for (const auto& [line, gross, net, reha, surcharge] :
       {std::tuple{file[5], "0000006000", "0000005000", "01", "000500"},
        std::tuple{file[7], "0000012000", "0000010000", "02", "000700"}}) {
    // The gross is in cents, hence the division: 6000 becomes 60, and less 10 and 5 that is 45,
    // expected as 0000004500. The second aid gives 120 - 15 = 105. Both are whole amounts, so
    // toInt() loses nothing.
    const Decimal insurer = Decimal::parse(QString(gross)).value() / 100 - 10 - 5;
    EXPECT_EQ(at(line, 23, 2), "05");
    EXPECT_EQ(at(line, 25, 10), QString::number(insurer.toInt() * 100).rightJustified(10, '0'));
    EXPECT_EQ(at(line, 43, 8), "00001000");
    EXPECT_EQ(at(line, 57, 20), QString(gross) + net);
    // reha2 and aufzahl02 belong to the second aid, although its position is stored in slot 3.
    EXPECT_EQ(at(line, 89, 2), reha);
    EXPECT_EQ(at(line, 96, 1), "J");
    EXPECT_EQ(at(line, 105, 6), surcharge);
  }
  // The claim's sum is that of its aids: 45.00 and 105.00.
  EXPECT_EQ(at(file[8], 23, 10), "0000015000");
}

TEST_F(EldaFile, DependantsForeignCardsAndLongTexts) {
  // selbsver = false is what brings in record 02. The birth date is left null so that the text in
  // kasgebdat has to serve, and the name has 35 characters for a field of 30.
  Row<KaAb> dependant = claim({KaAb::selbsver.to(false), KaAb::kaname.to(QString(35, 'K')), KaAb::kagebdat.to(QDate()),
                               KaAb::kasgebdat.to("03.04.2015"), KaAb::mname.to("Huber"), KaAb::mvorname.to("Hans"),
                               KaAb::mvers_nr.to("4321"), KaAb::mgebdat.to(QDate(1975, 1, 2)), KaAb::mgesch.to(1),
                               KaAb::lkz.to("DEU"), KaAb::estaat.to("DE"), KaAb::ekanr.to("80276001234567890123"),
                               KaAb::eform.to("EKVK"), KaAb::vpnrarzt.to(123), KaAb::vorz.to(1)});
  // The first line fills the 100 characters of one record 39 exactly, so the b after the line
  // break must start a second one, with no empty record between them. Both follow the record 30 of
  // slot 1; the third 39 in the list below comes after the invoice record, where the IBAN stands.
  const QString memo = QString(100, 'a') + "\r\n" + "b";
  const QStringList file = lines({dependant}, [&](int, int slot) { return slot == 1 ? memo : QString(); });
  ASSERT_THAT(types(file), ElementsAre("-", "00", "01", "02", "06", "07", "07", "30", "39", "39", "32", "34", "36",
                                       "39", "99", "-"));
  // Record 01 names the main insured member; record 02 the patient, with the text birth date.
  EXPECT_EQ(at(file[2], 33, 76),
            QString("Huber").leftJustified(30) + QString("Hans").leftJustified(15) + "4321020175001020326040326000123");
  EXPECT_EQ(at(file[2], 127, 1), "1");
  EXPECT_EQ(at(file[3], 23, 40), "1234030415" + QString(30, 'K'));
  EXPECT_EQ(at(file[4], 23, 3), "DEU");
  EXPECT_EQ(at(file[5], 23, 23), "PDE" + QString(20, ' '));
  // The date at 121 is mgebdat, the main insured member's, written here with a four-digit year.
  EXPECT_EQ(at(file[5], 121, 8), "02011975");
  EXPECT_EQ(at(file[6], 23, 2), "EM");
  EXPECT_EQ(at(file[6], 56, 20), "80276001234567890123");
  EXPECT_EQ(at(file[8], 23, 100), memo.left(100));
  EXPECT_EQ(at(file[9], 23, 100), QString("b").leftJustified(100));
  // The closing record counts every line; the signed totals of a negative claim go out as zeros.
  EXPECT_EQ(at(file.back(), 21, 6), QString::number(file.size()).rightJustified(6, '0'));
  // vorz = 1 makes this claim negative. Record 36 has its total at 39, where the plain claim of
  // the first test has 48.00.
  EXPECT_EQ(at(file[12], 39, 10), "0000000000");
}

// The file names the country of each address it carries: the shop's own for the producer and for every insured person
// whose claim names no other; only a claim from another country has the foreign-card records.
TEST_F(EldaFile, NamesTheShopsCountryWhereAClaimNamesNone) {
  struct Case {
    const char* shopCode;
    const char* lkz;
    const char* producer;
    const char* insured;
    bool foreign;
  };
  // Foreign means different from the shop's country, not different from Austria: AUT is foreign to
  // the shop with code D. An empty lkz and one that names the shop's own country must give the
  // same file layout.
  for (const Case& c :
       {Case{"D", "", "DEU", "DEU", false}, Case{"D", "DEU", "DEU", "DEU", false}, Case{"D", "AUT", "DEU", "AUT", true},
        Case{"A", "", "AUT", "AUT", false}, Case{"A", "DEU", "AUT", "DEU", true}}) {
    oSettings.CountryCode = c.shopCode;
    // eldaRunOf takes the country from the settings, so the code has to be set first. Its country
    // alone is copied; the rest of the fixture's run stays as it is.
    run.country = eldaRunOf(2026, 3, "26030S0001", {2026, 3, 31}, eldaVersions(18).front()).country;
    const QStringList file = lines({claim({KaAb::lkz.to(c.lkz)})});
    const std::string shop = std::string(c.shopCode) + " " + c.lkz;
    EXPECT_EQ(at(file[0], 90, 3), c.producer) << shop;
    EXPECT_EQ(at(file[3], 21, 5), QString("06") + c.insured) << shop;
    EXPECT_EQ(types(file).contains("07"), c.foreign) << shop;
  }
}

TEST_F(EldaFile, NoNameAddsARecordOrShiftsAField) {
  // As the insurers' program reads the file: a record ends at CR, LF or both, and is 128 bytes long.
  const auto records = [&](const QString& name) {
    const Row<KaAb> named = claim({KaAb::kaname.to(name), KaAb::kavorname.to(name), KaAb::kastrasse.to(name),
                                   KaAb::kaort.to(name), KaAb::kaplz.to(name), KaAb::selbsver.to(false),
                                   KaAb::mname.to(name), KaAb::mvorname.to(name), KaAb::kasgebdat.to(name.left(10))});
    // The raw bytes are split here instead of using lines(), which separates at CR LF and would
    // let a lone CR or LF inside a record of 128 characters pass. The text is cut to 90 characters
    // so that it fits one record 39 whatever the name's length.
    const QByteArray file =
        eldaFile(run, group, {named}, [&](int, int slot) { return slot == 1 ? ("Befund " + name).left(90) : ""; });
    QStringList kinds;
    // Latin-1 turns each byte into one character, so record.size() is the length in bytes.
    for (const QString& record : QString::fromLatin1(file).split(QRegularExpression("\r\n|\r|\n"))) {
      kinds << at(record, 21, 2) + " " + QString::number(record.size());
    }
    return kinds;
  };
  const QStringList plain = records(plainName);
  // Thirteen records and the empty piece after the last line end make 14. Without this check, two
  // equally broken files would still compare as equal.
  ASSERT_EQ(plain.size(), 14);
  for (const QString& name : hostileNames) EXPECT_EQ(records(name), plain) << name;
  const QStringList file = lines({claim({KaAb::kaname.to("Kowalski\tMichał 😀")})});
  // The tab becomes a blank, the ł, which Windows-1252 lacks, becomes l, and nothing but blanks is
  // left of the emoji.
  EXPECT_EQ(at(file[2], 33, 30), QString("Kowalski Michal").leftJustified(30));
}

TEST_F(EldaFile, OlderTailsAndTheOlderVersion) {
  run.newerTails = false;
  run.version = eldaVersions(17).front();
  EXPECT_EQ(eldaVersions(17).size(), 1u);
  const QStringList file = lines({claim()});
  // Compared with the first test, the record 39 with the IBAN is gone. The older tails are blank,
  // not shorter: lines() still expects 128 characters of each record.
  ASSERT_THAT(types(file), ElementsAre("-", "00", "01", "06", "30", "32", "34", "36", "99", "-"));
  EXPECT_EQ(at(file[0], 120, 2), "17");
  EXPECT_EQ(at(file[3], 90, 39), QString(39, ' '));
  EXPECT_EQ(at(file[5], 119, 10), QString(10, ' '));
  EXPECT_EQ(at(file[8], 70, 59), QString(59, ' '));
  EXPECT_EQ(eldaFileName(" OGKK ", "26030S0001", run.version), "OGKK_26030S0001_V220F.txt");
}

TEST_F(EldaFile, RefusesWhatWouldShiftTheRecordOrLeaveTheFolder) {
  // A single-digit rate is filled to two digits.
  run.vat = 7;
  // The claim's own matuza1 is still 20, so the rate in record 30 comes from the run.
  EXPECT_EQ(at(lines({claim()})[4], 57, 2), "07");
  try {
    // The net amount at 47 has eight digits, at most 999999.99. A million needs nine and would
    // push every later field one place to the right, so a refusal is expected rather than a longer
    // record.
    lines({claim({KaAb::netto1.to(1'000'000)})});
    FAIL();
  } catch (const Refusal& refusal) {
    // The message has to name the record type, the position and the insured person, so that the
    // user can find the claim among many.
    EXPECT_THAT(refusal.what(), HasSubstr("Satzart 30, Stelle 47"));
    EXPECT_THAT(refusal.what(), HasSubstr("(Huber Eva)"));
  }
  // The key becomes part of a file name, so path separators of both kinds and an empty key are
  // refused.
  for (const char* key : {"../x", "a/b", "a\\b", ""}) EXPECT_THROW(checkedInsurerKey(key), Refusal) << key;
  // For OGKK, in any case of letters, the blank, the LO and the asterisk go; for WGKK just the
  // asterisk does.
  EXPECT_EQ(postrim(" LO12*3", "ogkk"), "123");
  EXPECT_EQ(postrim(" LO12*3", "WGKK"), " LO123");
}

TEST_F(EldaFile, IsWrittenWholeIntoTheSendFolder) {
  Session session;
  session.insert(group.insurer);
  // A branch 1 that the test shop may hold goes first, so that eldaGroupOf reads the fixture's
  // branch.
  session.rows<Filialen>(Filialen::fil_nr == 1).remove();
  session.insert(group.branch);
  // The id 1 is that of the first claim() call in this test, which comes further down. The blanks
  // and the line break around the text must not reach the record.
  session.insert<KaAbMemo>({KaAbMemo::ka_ab_id.to(1), KaAbMemo::pos.to("PosMemo_01"), KaAbMemo::text.to(" Text\r\n ")});
  // The file takes the first text stored for a slot.
  session.insert<KaAbMemo>({KaAbMemo::ka_ab_id.to(1), KaAbMemo::pos.to("PosMemo_01"), KaAbMemo::text.to("Später")});
  EXPECT_THAT([&] { eldaGroupOf(session, "OGKK", 1, 9); },
              testing::ThrowsMessage<Refusal>(HasSubstr("keine Filiale 9")));
  oSettings.store(&Settings::EldaSendPath, shop.path("elda"));
  makeFolder(shop.path("elda"));
  const QString path = writeEldaFile(session, run, eldaGroupOf(session, "OGKK", 1, 1), {claim()});
  EXPECT_EQ(path, QDir(shop.path("elda")).filePath("OGKK_26030S0001_V230.txt"));
  const QStringList file = fromWindows1252(readFile(path)).split("\r\n");
  // The first test hands eldaFile its own group and expects LO1* unchanged; on the way through
  // eldaGroupOf and writeEldaFile the same code is trimmed to 1.
  EXPECT_EQ(at(file[4], 23, 18), QString("1").leftJustified(18));  // "LO" and "*" trimmed for this insurer
  EXPECT_EQ(at(file[5], 21, 2), "39");
  EXPECT_EQ(at(file[5], 23, 4), "Text");
}

}  // namespace
}  // namespace money
