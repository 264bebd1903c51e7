/*
 * Tests the phoropters' exchange files at two levels. The plain tests hand made-up bytes to a
 * reader, or a number to the formatter, and compare the results. Those on the `Phoropters` fixture
 * work with files in a data folder and mostly run the program's own forms, then check the stored
 * entry, the message to the user and whether the file is still there. `aph550Group`, `rt3100Row`,
 * `rt6100File` and `vx65File` build the input in each device's layout. An expected answer has to
 * be queued before the form that asks for it runs.
 */
#include <QFile>

#include "core/numbers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/customers/stamm.h"
#include "devices/phoropters/rules/phoropter_files.h"
#include "driver/window_test.h"
#include "frame/contracts/devices.h"
#include "support/folders.h"

namespace devices {
namespace {

constexpr qint64 huber = 100001;

/// An APH 550 group: the marker, then each field at its position from the marker.
QString aph550Group(const QString& marker, std::initializer_list<std::pair<int, QString>> fields) {
  // Each field overwrites as many characters as it has, so the later positions do not shift. In "#
  // R" the sphere takes places 3 to 8, the cylinder 10 to 15 and the axis 18 to 20, all within the
  // 22 characters.
  QString group = marker.leftJustified(22, ' ');
  for (const auto& [position, text] : fields) group.replace(position, text.size(), text);
  return group + "\r\n";
}

/// An RT-3100 row: the lead character, the row name, then the fields from position 4.
QByteArray rt3100Row(const char* row, const char* fields) { return QByteArray(" ") + row + fields + "\r\n"; }

// Points the settings at a phoropter folder under the data path, makes `huber` the current
// customer and leaves the refraction cursor on no entry. `write` puts a device file there and
// `import` runs the form that reads it.
class Phoropters : public WindowTest {
 protected:
  Phoropters() {
    // The trailing slash is needed because file names are appended directly. Results are read from
    // `PhorUrl` and the handshake file is written to `PhorPath`; here both are the same folder.
    oSettings.PhorUrl = dataPath("phoropter") + "/";
    oSettings.PhorPath = oSettings.PhorUrl;
    QDir().mkpath(oSettings.PhorUrl);
    session.fileselect<Stamm>().newseek(Stamm::by_kd_nr, huber);
    session.fileselect<Prtrefday>().goEof();
  }
  void write(const QString& name, const QByteArray& bytes) {
    QFile file{oSettings.PhorUrl + name};
    // Opening for writing only truncates, so a second `write` under the same name replaces the
    // content. The file is closed when `file` goes out of scope, before an import reads it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  /// Runs the refraction window's phoropter import; the entry it stored, if any.
  std::optional<Row<Prtrefday>> import() {
    const Cursor<Prtrefday> entry = session.fileselect<Prtrefday>();
    // With the cursor at the end beforehand, a cursor still there after the form means that
    // nothing was stored. Otherwise it stands on the new entry, which is looked up again by its
    // number.
    entry.goEof();
    DoForm(windows::interfacestart, {.system = "PHOROPTER", .session = &session});
    if (entry.eof()) return {};
    return session.find<Prtrefday>(Prtrefday::refday_nr == entry[Prtrefday::refday_nr]);
  }
};

// Under ten the sign comes first and a blank fills the tens place; from ten on, a minus stays
// directly before the digits and a plus becomes a blank. Zero counts as positive.
TEST(Aph550, DioptresTakeTheSignInFrontUnderTen) {
  const std::pair<Decimal, const char*> cases[] = {{-1.25_dec, "- 1.25"}, {-0.25_dec, "- 0.25"}, {1.25_dec, "+ 1.25"},
                                                   {0, "+ 0.00"},         {-12.5_dec, "-12.50"}, {12.5_dec, " 12.50"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(aph550Dioptres(value), text) << value.toString();
}

TEST_F(Phoropters, Aph550GetsTheEntryWithPointsWhateverTheSeparator) {
  // The comma is what the test turns on: the handshake file must have points even when the program
  // shows commas.
  setDecimalSeparator(',');
  const Cursor<Prtrefday> entry = session.fileselect<Prtrefday>();
  ASSERT_TRUE(entry.newseek(Prtrefday::by_refday_nr, "1"));
  using E = Prtrefday;
  entry.assign({E::r_sph.to(-1.25_dec), E::r_cyl.to(-0.5_dec), E::r_ax.to(5), E::l_sph.to(-12.5_dec), E::l_cyl.to(0),
                E::l_ax.to(180), E::r_add.to(2.25_dec), E::l_add.to(0), E::res_rpris.to(3.61_dec), E::res_rax.to(56),
                E::res_lpris.to(0), E::res_lax.to(0), E::r_pd.to(32), E::l_pd.to(31.5_dec)});
  createaph550(entry.row(), oSettings.PhorPath);
  QFile handshake{oSettings.PhorPath + "InterfaceControl.ini"};
  ASSERT_TRUE(handshake.open(QIODevice::ReadOnly));
  // The comparison covers the whole file, so the order of the keys and the padding count too:
  // additions are six characters wide, prisms five and axes three. PB is the sum of both PDs, 32 +
  // 31.5 = 63.5.
  EXPECT_EQ(handshake.readAll().replace("\r\n", "\n"),
            "[APH550_PC]\nR_SPH=- 1.25\nR_CYL=- 0.50\nR_AXIS=  5\nL_SPH=-12.50\nL_CYL=+ 0.00\nL_AXIS=180\n"
            "AR=  2.25\nAL=  0.00\nPR= 3.61\nPR_AXIS= 56\nPL= 0.00\nPL_AXIS=  0\nPB=63.5\n"
            "[COMPort]\nToDOStatus=1\n");

  // With one PD missing, PB is left empty; the other half alone would pass for the PD of both
  // eyes.
  entry.assign({E::r_pd.to(0)});
  createaph550(entry.row(), oSettings.PhorPath);
  EXPECT_TRUE(iniFileAt(handshake.fileName()).read().entries("APH550_PC").contains({"PB", ""}));
}

TEST_F(Phoropters, NidekRt6100GetsTheSubjectiveOrObjectiveSectionAndItsStatus) {
  const Cursor<Prtrefday> entry = session.fileselect<Prtrefday>();
  ASSERT_TRUE(entry.newseek(Prtrefday::by_refday_nr, "1"));
  using E = Prtrefday;
  // The right eye has prisms, bases and a resulting prism while the left has none, so one entry
  // shows both the filled and the blank form of each key.
  entry.assign({E::r_sph.to(1.25_dec),
                E::r_cyl.to(-0.5_dec),
                E::r_ax.to(90),
                E::l_sph.to(-2),
                E::l_cyl.to(0),
                E::l_ax.to(0),
                E::r_add.to(2),
                E::l_add.to(0),
                E::r_pris.to(1.5_dec),
                E::r_bas.to("IN"),
                E::r2_pris.to(0.5_dec),
                E::r2_bas.to("OB"),
                E::l_pris.to(0),
                E::l_bas.to(""),
                E::l2_pris.to(0),
                E::l2_bas.to(""),
                E::res_rpris.to(1.58_dec),
                E::res_rax.to(90),
                E::res_lpris.to(0),
                E::res_lax.to(0),
                E::r_pd.to(32),
                E::l_pd.to(31)});
  const QString file = oSettings.PhorPath + "InterfaceControl.ini";
  createnidekrt6100(entry.row(), Rt6100Kind::Subjective, oSettings.PhorPath);
  const IniFile written = iniFileAt(file);
  // A base is appended as one letter, IN as "I" and OB as "U"; the left eye's empty bases leave
  // the bare "00.00". Its resulting prism of 0 also blanks the base angle, although the axis
  // stored is 0. PD is 32 + 31 = 63.
  EXPECT_EQ(written.read().entries("LENSMETER"), (IniEntries{{"R_SPH", "+01.25"},
                                                             {"R_CYL", "-00.50"},
                                                             {"R_AXIS", "090"},
                                                             {"R_ADD", "+2.00"},
                                                             {"R_PRISMA_H", "01.50I"},
                                                             {"R_PRISMA_V", "00.50U"},
                                                             {"R_PRISMA_DIOPTER", "01.58"},
                                                             {"R_PRISMA_BASE", "090"},
                                                             {"L_SPH", "-02.00"},
                                                             {"L_CYL", "+00.00"},
                                                             {"L_AXIS", "000"},
                                                             {"L_ADD", "+0.00"},
                                                             {"L_PRISMA_H", "00.00"},
                                                             {"L_PRISMA_V", "00.00"},
                                                             {"L_PRISMA_DIOPTER", "00.00"},
                                                             {"L_PRISMA_BASE", ""},
                                                             {"PD", "63"}}));
  QFile bytes{file};
  ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
  const QByteArray raw = bytes.readAll().replace("\r\n", "\n");
  // Reading the entries gave an empty value for this key; the raw bytes show the three blanks that
  // are really written to keep the field's width.
  EXPECT_TRUE(raw.contains("\nL_PRISMA_BASE=   \n")) << raw.constData();
  // The status stands at the very end of the file, after the values it announces.
  EXPECT_TRUE(raw.endsWith("[COMPort]\nToDOStatus=2\n")) << raw.constData();

  // The file is removed so that the section of the subjective run cannot still be there when the
  // objective one is checked.
  QFile::remove(file);
  createnidekrt6100(entry.row(), Rt6100Kind::Objective, oSettings.PhorPath);
  const auto objective = written.read();
  EXPECT_EQ(objective.entries("LENSMETER"), IniEntries{});
  EXPECT_TRUE(objective.entries("AutoRefraktometer").contains({"PD", "63"}));
  EXPECT_TRUE(objective.entries("COMPort").contains({"ToDOStatus", "1"}));
}

TEST_F(Phoropters, NidekRt6100SendsTheChosenEntryAndConfirmsAfterWriting) {
  oSettings.PhorSystem = "NIDEK RT-6100";
  const Cursor<Prtrefday> entry = session.fileselect<Prtrefday>();
  ASSERT_TRUE(entry.newseek(Prtrefday::by_refday_nr, "1"));
  entry.assign({Prtrefday::r_sph.to(1.25_dec)});
  // The form is given only the entry's number, so the changed sphere has to be saved before it
  // runs.
  entry.newtableupdate();
  // `true` asks for the subjective kind, as the section "LENSMETER" and the status "2" below show.
  DoForm(windows::createnidekrt6100, {"1", true});
  const auto written = iniFileAt(oSettings.PhorPath + "InterfaceControl.ini").read();
  EXPECT_TRUE(written.entries("LENSMETER").contains({"R_SPH", "+01.25"}));
  EXPECT_TRUE(written.entries("COMPort").contains({"ToDOStatus", "2"}));
  EXPECT_EQ(user.told(), "Die Kundendaten wurden für NIDEK RT-6100 bereitgestellt!");

  // Removed first, so that a file found afterwards could only come from the call with the unknown
  // entry number.
  QFile::remove(oSettings.PhorPath + "InterfaceControl.ini");
  DoForm(windows::createnidekrt6100, {"no such entry", true});
  EXPECT_FALSE(QFile::exists(oSettings.PhorPath + "InterfaceControl.ini"));
  EXPECT_EQ(user.told(), "Es ist keine Refraktion gewählt, die übergeben werden kann.");
}

TEST(Aph550, CaptureTakesTheFirstOfEachMarkerAndItsBases) {
  // The groups cover a sign set apart from its digits ("- 1.25"), one directly before them ("
  // -0.50") and a base letter that is not known ("X").
  const QString first = aph550Group("# R", {{3, "- 1.25"}, {10, " -0.50"}, {18, "180"}}) +
                        aph550Group("# L", {{3, "+ 2.00"}, {10, "  0.00"}, {18, "  5"}}) +
                        aph550Group("#AR", {{4, "  2.25"}}) +
                        aph550Group("#PR", {{4, "I"}, {5, " 2.00"}, {11, "U"}, {12, "  1.50"}}) +
                        aph550Group("#PL", {{4, "O"}, {5, " 0.50"}, {11, "X"}, {12, "  1.00"}});
  // Repeated markers with other values: were the last group to win, the sphere would be 9 and the
  // first base "UN" instead of "IN".
  const QString second = aph550Group("# R", {{3, "+ 9.00"}}) + aph550Group("#PR", {{4, "D"}, {5, " 4.00"}});
  Measurement values;
  readAph550Capture(first + second, values);
  EXPECT_EQ(values.nr_sph, -1.25_dec);
  EXPECT_EQ(values.nr_cyl, -0.5_dec);
  EXPECT_EQ(values.nr_ax, 180);
  EXPECT_EQ(values.nl_sph, 2);
  EXPECT_EQ(values.nl_ax, 5);
  EXPECT_EQ(values.nr_add, 2.25_dec);
  // There is no group "#AL", so the left addition is 0.
  EXPECT_EQ(values.nl_add, 0);
  EXPECT_EQ(values.nr_bas, "IN");
  EXPECT_EQ(values.nr_pris, 2);
  EXPECT_EQ(values.nr2_bas, "OB");
  EXPECT_EQ(values.nr2_pris, 1.5_dec);
  EXPECT_EQ(values.nl_bas, "AU");
  // A letter without a translation is passed on as it is, whereas I, U and O become IN, OB and AU.
  EXPECT_EQ(values.nl2_bas, "X");
}

TEST_F(Phoropters, Aph550ImportStoresASubjectiveEntryOrSaysThereIsNone) {
  oSettings.PhorSystem = "APH550";
  EXPECT_FALSE(import());
  EXPECT_EQ(user.told(), "Es Sind keine Phoropter Daten vorhanden.");

  // Only the right eye is in the file. That is enough for an import, and the left sphere is stored
  // as 0.
  write("comdata.dat", aph550Group("# R", {{3, "- 1.25"}, {10, " -0.50"}, {18, " 90"}}).toLatin1());
  const auto entry = import();
  ASSERT_TRUE(entry);
  EXPECT_EQ((*entry)[Prtrefday::r_sph], -1.25_dec);
  EXPECT_EQ((*entry)[Prtrefday::r_ax], 90);
  EXPECT_EQ((*entry)[Prtrefday::l_sph], 0);
  EXPECT_EQ((*entry)[Prtrefday::refart], "Subjektive Refraktion");
  EXPECT_EQ((*entry)[Prtrefday::refmit], "Phoropter");
  EXPECT_EQ((*entry)[Prtrefday::einheit], "");
  // The phoropter gives no vertex distance: the new entry keeps its own rather than a made-up 0.00.
  EXPECT_EQ((*entry)[Prtrefday::r_hsa], QString());
  EXPECT_EQ((*entry)[Prtrefday::l_hsa], QString());
  // The capture file is still there after a successful import, and no answer about deleting it was
  // queued, unlike for the other models.
  EXPECT_TRUE(QFile::exists(oSettings.PhorUrl + "comdata.dat"));
}

TEST(Rt3100, ReadsFarRowsAndHalvesThePd) {
  Measurement values;
  // Of two "FR" rows the last one wins, the reverse of the APH 550. "- 2.25-0.75 175" has no blank
  // between sphere and cylinder, so the fields must be cut by position. "abc" counts as 0, the
  // "NR" row is left out, and the PD of 64 is split into 32 for each eye.
  readRt3100(rt3100Row("FR", "-1.00 -0.25 10") + rt3100Row("FR", "- 2.25-0.75 175") + rt3100Row("FL", "+0.50 abc   5") +
                 rt3100Row("NR", "+9.00 +9.00 90") + rt3100Row("PD", "64.0"),
             values);
  EXPECT_EQ(values.nr_sph, -2.25_dec);
  EXPECT_EQ(values.nr_cyl, -0.75_dec);
  EXPECT_EQ(values.nr_ax, 175);
  EXPECT_EQ(values.nl_sph, 0.5_dec);
  EXPECT_EQ(values.nl_cyl, 0);
  EXPECT_EQ(values.r_pd, 32);
  EXPECT_EQ(values.l_pd, 32);
}

TEST_F(Phoropters, Rt3100ImportNamesTheUnitTwiceAndDeletesOnYes) {
  oSettings.PhorSystem = "NIDEK RT-3100";
  EXPECT_FALSE(import());
  EXPECT_EQ(user.told(), "Es Sind keine Phoropter Daten vorhanden.");

  write("result.dat", rt3100Row("FR", "+1.25 -0.50 90"));
  // The answer to the question whether to delete the file; "Ja" is why `result.dat` is gone at the
  // end.
  user.willAnswer("Ja");
  const auto entry = import();
  ASSERT_TRUE(entry);
  // The maker's name is put before a model name that already begins with it, so it appears twice
  // in the stored unit.
  EXPECT_EQ((*entry)[Prtrefday::einheit], "NIDEK NIDEK RT-3100");
  EXPECT_EQ((*entry)[Prtrefday::refart], "Subjektive Refraktion");
  EXPECT_EQ((*entry)[Prtrefday::r_sph], 1.25_dec);
  EXPECT_THAT(user.told(), HasText("korrekt importiert"));
  EXPECT_FALSE(QFile::exists(oSettings.PhorUrl + "result.dat"));
}

/// An RT-6100 transmission as the COM-port server stores it: rows ended by CR, each after an STX.
QByteArray rt6100File(std::initializer_list<const char*> rows) {
  QByteArray bytes;
  // The STX is an array of its own, so a row beginning with a hexadecimal digit cannot be taken
  // into the escape `\x02`.
  for (const char* row : rows) bytes += QByteArray("\x02") + row + "\r";
  return bytes;
}

TEST(Rt6100, ReadsOnlyTheRefractorBlock) {
  Measurement values;
  // The blocks before and after "@RT" hold values that would show if they were read: a right
  // sphere of 9.00 from "@LM" and a left addition of 3.00 from "@HB". The rows in between differ
  // in their blanks, "vR 1.00" against "aR+2.00", to cover both forms.
  EXPECT_TRUE(readRt6100(rt6100File({"@LM", "fR+9.00 +9.00  90", "\x04", "@RT", "fR+1.25 -0.50  90",
                                     "fL-2.00 -0.25 180", "aR+2.00", "vR 1.00", "uL 0.50", "pRI 1.50U 0.50",
                                     "pLO 2.00D 1.00", "pD63.0", "WD 40", "\x04", "@HB", "aL+3.00"}),
                         values));
  EXPECT_EQ(values.nr_sph, 1.25_dec);
  EXPECT_EQ(values.nr_cyl, -0.5_dec);
  EXPECT_EQ(values.nr_ax, 90);
  EXPECT_EQ(values.nl_sph, -2);
  EXPECT_EQ(values.nl_ax, 180);
  EXPECT_EQ(values.nr_add, 2);
  EXPECT_EQ(values.nl_add, 0);
  EXPECT_EQ(values.nr_visus, 1);
  EXPECT_EQ(values.nl_uvisus, 0.5_dec);
  EXPECT_EQ(values.nr_bas, "IN");
  EXPECT_EQ(values.nr_pris, 1.5_dec);
  EXPECT_EQ(values.nr2_bas, "OB");
  EXPECT_EQ(values.nr2_pris, 0.5_dec);
  EXPECT_EQ(values.nl_bas, "AU");
  EXPECT_EQ(values.nl2_bas, "UN");
  // A single PD of 63.0 is halved, so each eye gets 31.5.
  EXPECT_EQ(values.r_pd, 31.5_dec);
  EXPECT_EQ(values.l_pd, 31.5_dec);

  // Two PDs stand without a gap, four characters each and the right eye first: "31.5" and "32.0".
  // They are read even though the block has no far refraction, so the return value is not checked
  // here.
  readRt6100(rt6100File({"@RT", "pD31.532.0"}), values);
  EXPECT_EQ(values.r_pd, 31.5_dec);
  EXPECT_EQ(values.l_pd, 32);
  EXPECT_FALSE(readRt6100(rt6100File({"@LM", "fR+1.25 -0.50  90", "pD63.0"}), values));
  EXPECT_EQ(values.nr_sph, 0);
}

TEST_F(Phoropters, Rt6100ImportStoresASubjectiveEntryOrRefusesAFileWithoutRefraction) {
  oSettings.PhorSystem = "NIDEK RT-6100";
  EXPECT_FALSE(import());
  EXPECT_EQ(user.told(), "Es Sind keine Phoropter Daten vorhanden.");

  // The row itself is complete, but it belongs to "@LM". The import must refuse the file and leave
  // it in place.
  write("result.dat", rt6100File({"@LM", "fR+1.25 -0.50  90"}));
  EXPECT_FALSE(import());
  EXPECT_THAT(user.told(), HasText("enthält keine Messung"));
  EXPECT_TRUE(QFile::exists(oSettings.PhorUrl + "result.dat"));

  write("result.dat", rt6100File({"@RT", "fR+1.25 -0.50  90", "pRI 1.50U 0.50", "pD64.0"}));
  user.willAnswer("Ja");
  const auto entry = import();
  ASSERT_TRUE(entry);
  EXPECT_EQ((*entry)[Prtrefday::refart], "Subjektive Refraktion");
  EXPECT_EQ((*entry)[Prtrefday::refmit], "Phoropter");
  EXPECT_EQ((*entry)[Prtrefday::einheit], "NIDEK RT-6100");
  EXPECT_EQ((*entry)[Prtrefday::r_sph], 1.25_dec);
  EXPECT_EQ((*entry)[Prtrefday::r_bas], "IN");
  EXPECT_EQ((*entry)[Prtrefday::r2_bas], "OB");
  EXPECT_EQ((*entry)[Prtrefday::l_pd], 32);
  EXPECT_FALSE(QFile::exists(oSettings.PhorUrl + "result.dat"));
}

TEST_F(Phoropters, Phoromat2000GetsEachPdRoundedAndImportsTheLeftEyeFirst) {
  oSettings.PhorSystem = "PHOROMAT 2000";
  const Cursor<Prtrefday> entry = session.fileselect<Prtrefday>();
  ASSERT_TRUE(entry.newseek(Prtrefday::by_refday_nr, "1"));
  // Halves tell the two ways of rounding apart: 31.5 is rounded to 32 first, so the PD is 32 + 32
  // = 64 and not the sum of 63.5.
  entry.assign({Prtrefday::r_pd.to(31.5_dec), Prtrefday::l_pd.to(32)});
  entry.newtableupdate();
  // `false` asks for the objective kind, hence the status "1" at the end of the file.
  DoForm(windows::createphoromat2000, {"1", false});
  QFile handshake{oSettings.PhorPath + "InterfaceControl.ini"};
  ASSERT_TRUE(handshake.open(QIODevice::ReadOnly));
  const QByteArray raw = handshake.readAll().replace("\r\n", "\n");
  EXPECT_TRUE(raw.contains("\nPD=64\n")) << raw.constData();
  // The section "TAP-2000" is written for the objective kind too, and still comes before the
  // status.
  EXPECT_TRUE(
      raw.endsWith("[TAP-2000]\nL_PD=32\nR_PD=32\nWD=00\nB_VA=0.0\nL_VA=0.0\nR_VA=0.0\n"
                   "[COMPort]\nToDOStatus=1\n"))
      << raw.constData();
  EXPECT_EQ(user.told(), "Die Kundendaten wurden für PHOROMAT 2000 bereitgestellt!");

  // Each row gives the left eye before the right, so "PD  31.5 32.0" means 31.5 on the left,
  // opposite to the RT-6100. The first "PD" row has no values and must not stop the import, and
  // the line feed and STX before "SP" must not hide that row.
  write("result.dat",
        "PD  \rPD  31.5 32.0\n\x02SP   -1.25  +0.50\rCY   -0.50  -0.75\rAX  180  10\r"
        "AD  +2.00 +2.25\rVA  0.80  1.00  1.20\rPH   I 1.50  O 2.00\rPV   U 0.50  D 1.00\rWD  40\r");
  // "Nein" keeps the data file, which the last check of the test relies on.
  user.willAnswer("Nein");
  const auto stored = import();
  ASSERT_TRUE(stored);
  using E = Prtrefday;
  const Row<Prtrefday>& e = *stored;
  EXPECT_EQ(e[E::refart], "Subjektive Refraktion");
  EXPECT_EQ(e[E::einheit], "PHOROMAT 2000");
  EXPECT_EQ(e[E::l_pd], 31.5_dec);
  EXPECT_EQ(e[E::r_pd], 32);
  EXPECT_EQ(e[E::l_sph], -1.25_dec);
  EXPECT_EQ(e[E::r_sph], 0.5_dec);
  EXPECT_EQ(e[E::l_cyl], -0.5_dec);
  EXPECT_EQ(e[E::r_cyl], -0.75_dec);
  EXPECT_EQ(e[E::l_ax], 180);
  EXPECT_EQ(e[E::r_ax], 10);
  EXPECT_EQ(e[E::l_add], 2);
  EXPECT_EQ(e[E::r_add], 2.25_dec);
  EXPECT_EQ(e[E::l_visus], 0.8_dec);
  EXPECT_EQ(e[E::r_visus], 1);
  EXPECT_EQ(e[E::l_bas], "IN");
  EXPECT_EQ(e[E::l_pris], 1.5_dec);
  EXPECT_EQ(e[E::r_bas], "AU");
  EXPECT_EQ(e[E::r_pris], 2);
  EXPECT_EQ(e[E::l2_bas], "OB");
  EXPECT_EQ(e[E::r2_bas], "UN");
  EXPECT_EQ(e[E::r2_pris], 1);
  EXPECT_TRUE(QFile::exists(oSettings.PhorUrl + "result.dat"));
}

// Files without a measurement, cut off in the middle or belonging to another model must each be
// refused with a precise message, without an entry and without losing the file.
TEST_F(Phoropters, AFileWithoutAMeasurementOrCutOffStoresNothing) {
  const QByteArray aph = aph550Group("# R", {{3, "- 1.25"}, {10, " -0.50"}, {18, " 90"}}).toLatin1();
  const QByteArray rt3100 = rt3100Row("FR", "+1.25 -0.50 90");
  const QByteArray phoromat = "SP   -1.25  +0.50\rAX  180  10\r";
  const QByteArray rt6100 = rt6100File({"@RT", "fR+1.25 -0.50  90", "\x04"});
  const struct {
    const char* system;
    const char* file;
    QByteArray bytes;
    QString said;
  } cases[] = {
      {"APH550", "comdata.dat", "", "sie enthält keine Messung"},
      {"APH550", "comdata.dat", aph.left(12), "Zeile 1 ist noch nicht zu Ende geschrieben"},
      {"APH550", "comdata.dat", "# R- 1.25\r\n", "Gruppe „# R“, Feld „Achse“ fehlt noch"},
      {"APH550", "comdata.dat", rt3100, "sie enthält keine Messung"},
      {"NIDEK RT-3100", "result.dat", "", "sie enthält keine Messung"},
      {"NIDEK RT-3100", "result.dat", rt3100.left(12), "Zeile 1 ist noch nicht zu Ende geschrieben"},
      {"NIDEK RT-3100", "result.dat", rt3100Row("FR", "+1.25 -0."), "Zeile 1, Feld „FR Achse“ fehlt noch"},
      {"NIDEK RT-3100", "result.dat", phoromat, "sie enthält keine Messung"},
      {"PHOROMAT 2000", "result.dat", "", "sie enthält keine Messung"},
      {"PHOROMAT 2000", "result.dat", phoromat.left(10), "Zeile 1 ist noch nicht zu Ende geschrieben"},
      {"PHOROMAT 2000", "result.dat", "SP   -1.25\r", "Zeile 1, Feld „SP rechts“ fehlt noch"},
      {"PHOROMAT 2000", "result.dat", rt3100 + rt3100Row("PD", "64.0"), "sie enthält keine Messung"},
      {"NIDEK RT-6100", "result.dat", rt6100File({"@RT", "fR+1.25 -0."}), "Zeile 2, Feld „fR Achse“ fehlt noch"},
      {"NIDEK RT-6100", "result.dat", rt6100File({"@RT", "pD64.0"}), "sie enthält keine Messung"},
      {"VISIONIX VX65", "result.xml", "<optic><optometry><subjective_mesurement><measure_REF/>",
       "Zeile 1: bricht ab (die Datei ist unvollständig oder keine XML-Datei)"},
      {"VISIONIX VX65", "result.xml", "<optic><optometry><measure_REF/></optometry></optic>",
       "sie enthält keine Messung"},
      {"NIDEK RT-6100", "result.dat", rt6100File({"@RT", "fR-1,25 -0,50  90"}), "Zeile 2, Feld „fR“: hat ein Komma"},
  };
  for (const auto& [system, file, bytes, said] : cases) {
    // Names the model and the first 20 bytes in a failure message, since all cases run through the
    // same checks.
    SCOPED_TRACE(system + (" " + bytes.left(20).toStdString()));
    oSettings.PhorSystem = system;
    write(file, bytes);
    EXPECT_FALSE(import());
    // Taken once, so that the three checks below look at the same message.
    const QString told = user.told();
    EXPECT_THAT(told, HasText(said));
    EXPECT_THAT(told, HasText("Es wurde nichts geändert"));
    EXPECT_THAT(told, testing::Not(HasText("korrekt importiert")));
    EXPECT_TRUE(QFile::exists(oSettings.PhorUrl + file));
    // Clears the folder for the next case, which may use the same file name with other content or
    // another name altogether.
    QFile::remove(oSettings.PhorUrl + file);
  }
  // The counterpart: the uncut RT-6100 file and the Phoromat rows refused above under another
  // model are both accepted for their own. For the Phoromat, spheres and axes without a "CY" row
  // are enough.
  oSettings.PhorSystem = "NIDEK RT-6100";
  write("result.dat", rt6100);
  user.willAnswer("Nein");
  EXPECT_TRUE(import());
  EXPECT_THAT(user.told(), HasText("korrekt importiert"));
  oSettings.PhorSystem = "PHOROMAT 2000";
  write("result.dat", phoromat);
  user.willAnswer("Nein");
  EXPECT_TRUE(import());
}

/// A VX65 result: the company and model, then the subjective measurement of both eyes unless left out.
QByteArray vx65File(bool withMeasurement) {
  // Both eyes share all values except sphere and base angle, the two that show whether the sides
  // are mixed up. The vertical prism is "x" on purpose, as a value that is no number.
  const auto eye = [](const char* side, const char* sphere, const char* base) {
    return QString(
               "<ref_%1><far_vision><sphere>%2</sphere><cylinder>-0.75</cylinder><axis>170</axis>"
               "<half_far_pupil_distance>31.5</half_far_pupil_distance><prism><cartesian>"
               "<horizontal_diopter>1.5</horizontal_diopter><vertical_diopter>x</vertical_diopter></cartesian>"
               "<polar><base>%3</base><resulting_prism>1.58</resulting_prism></polar></prism></far_vision>"
               "<near_vision><addition>2.25</addition></near_vision></ref_%1>")
        .arg(side, sphere, base);
  };
  const QString measurement = "<subjective_mesurement><measure_REF>" + eye("right", "-1.25", "342") +
                              eye("left", "+0.50", "18") + "</measure_REF></subjective_mesurement>";
  // The blanks around the company name must be gone in the unit "Visionix VX65".
  return ("<?xml version=\"1.0\"?><optic><optometry><compagny> Visionix </compagny><model_name>VX65</model_name>" +
          (withMeasurement ? measurement : QString()) + "</optometry></optic>")
      .toUtf8();
}

TEST(Vx65, TakesTheResultingPrismAsAmountAndTheBaseAsAngle) {
  Measurement values;
  ASSERT_TRUE(readVx65(vx65File(true), values));
  EXPECT_EQ(values.einheit, "Visionix VX65");
  EXPECT_EQ(values.nr_sph, -1.25_dec);
  EXPECT_EQ(values.nl_sph, 0.5_dec);
  EXPECT_EQ(values.nr_cyl, -0.75_dec);
  EXPECT_EQ(values.nr_ax, 170);
  EXPECT_EQ(values.r_pd, 31.5_dec);
  EXPECT_EQ(values.nr_pris, 1.5_dec);
  // The unreadable "x" counts as 0 and does not make the file invalid.
  EXPECT_EQ(values.nr2_pris, 0);
  EXPECT_EQ(values.nres_rpris, 1.58_dec);
  EXPECT_EQ(values.nres_rax, 342);
  EXPECT_EQ(values.nres_lax, 18);
  EXPECT_EQ(values.nl_add, 2.25_dec);
  // The file gives the base as an angle, which goes to the resulting axis (342 right, 18 left);
  // the base letters stay empty.
  EXPECT_EQ(values.nr_bas, "");

  for (const QByteArray& refused : {vx65File(false), QByteArray("<optic><optometry>"), QByteArray("no XML")}) {
    // The 9 is a marker: a refused file must leave the values alone, so the reader may not clear
    // them before it has found a measurement.
    values.nr_sph = 9;
    EXPECT_FALSE(readVx65(refused, values)) << refused.constData();
    EXPECT_EQ(values.nr_sph, 9);
  }
}

TEST_F(Phoropters, Vx65ImportStoresASubjectiveEntryOrRefusesAFileWithoutMeasurement) {
  oSettings.PhorSystem = "VISIONIX VX65";
  EXPECT_FALSE(import());
  EXPECT_EQ(user.told(), "Es Sind keine Phoropter Daten vorhanden.");

  // Well-formed and with a company and model, but without the subjective part, so the refusal
  // comes from the missing measurement and not from broken XML.
  write("result.xml", vx65File(false));
  EXPECT_FALSE(import());
  EXPECT_THAT(user.told(), HasText("enthält keine Messung"));
  EXPECT_TRUE(QFile::exists(oSettings.PhorUrl + "result.xml"));

  write("result.xml", vx65File(true));
  user.willAnswer("Ja");
  const auto entry = import();
  ASSERT_TRUE(entry);
  EXPECT_EQ((*entry)[Prtrefday::refart], "Subjektive Refraktion");
  EXPECT_EQ((*entry)[Prtrefday::einheit], "Visionix VX65");
  EXPECT_EQ((*entry)[Prtrefday::res_rpris], 1.58_dec);
  EXPECT_EQ((*entry)[Prtrefday::res_rax], 342);
  EXPECT_EQ((*entry)[Prtrefday::l_add], 2.25_dec);
  EXPECT_FALSE(QFile::exists(oSettings.PhorUrl + "result.xml"));
}

TEST_F(Phoropters, CustomerMenuSendsTheNewestEntryAsTheKindOfMeasurementItIs) {
  const QString handshake = oSettings.PhorPath + "InterfaceControl.ini";
  // Gives the customer's newest entry the wanted kind, saves it and runs the menu's form, which is
  // told only the customer's number and has to find the entry and its kind by itself. Returns what
  // was written. The old handshake file goes first, so sections of an earlier call cannot be
  // mistaken for new ones.
  const auto sent = [&](const QString& model, const QString& refart) {
    QFile::remove(handshake);
    Row<Prtrefday> newest = session.rows<Prtrefday>(Prtrefday::kd_nr == huber).last().value();
    newest.assign({Prtrefday::refart.to(refart), Prtrefday::r_pd.to(32), Prtrefday::l_pd.to(32)});
    session.update(newest);
    oSettings.PhorSystem = model;
    DoForm(windows::phoropterstart, {huber});
    EXPECT_EQ(user.told(), "Die Kundendaten wurden für " + model + " bereitgestellt!");
    return iniFileAt(handshake).read();
  };
  // The stored kind decides both section and status: an objective refraction gives
  // "AutoRefraktometer" with "1", a subjective one "LENSMETER" with "2".
  const auto objective = sent("NIDEK RT-6100", "Objektive Refraktion");
  EXPECT_FALSE(objective.entries("AutoRefraktometer").isEmpty());
  EXPECT_TRUE(objective.entries("LENSMETER").isEmpty());
  EXPECT_EQ(objective.entries("COMPort"), (IniEntries{{"ToDOStatus", "1"}}));
  const auto subjective = sent("PHOROMAT 2000", "Subjektive Refraktion");
  EXPECT_FALSE(subjective.entries("LENSMETER").isEmpty());
  EXPECT_TRUE(subjective.entries("TAP-2000").contains({"R_PD", "32"}));
  EXPECT_EQ(subjective.entries("COMPort"), (IniEntries{{"ToDOStatus", "2"}}));

  QFile::remove(handshake);
  // For this customer the form reports that there is no refraction, and no handshake file may
  // appear.
  DoForm(windows::phoropterstart, {100002});
  EXPECT_THAT(user.told(), HasText("keine Refraktion"));
  EXPECT_FALSE(QFile::exists(handshake));
}

TEST_F(Phoropters, OtherModelsAreNotConnected) {
  // A name that matches no served model must end in a message, with nothing stored.
  oSettings.PhorSystem = "SOMETHING ELSE";
  EXPECT_FALSE(import());
  EXPECT_THAT(user.told(), HasText("nicht angeschlossen"));
}

}  // namespace
}  // namespace devices
