/*
 * Checks the CZC exchange on two levels. The plain tests build rows in memory, call czcHandOver,
 * czcOrder or czcCustomer, and apply the returned assignments to a row that already holds values,
 * so that kept, cleared and replaced fields can be told apart. The tests on CzcExchange go through
 * the windows or MessSysImport with a session, real folders and a program to start. They also
 * check that an import stays pending in the session and that a refused file leaves no change
 * behind.
 */
#include "devices/centring/rules/czc_file.h"

#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "driver/window_test.h"
#include "frame/contracts/devices.h"
#include "platform/waiting.h"
#include "support/folders.h"
#include "support/hostile_names.h"

namespace devices {
namespace {

using A = Auftrag;
using P = Aufpreis;
using S = Stamm;

/// A sample of the tests' folder as the measuring program would leave it: Windows-1252 with CR LF.
QByteArray sample(const QString& name) {
  // The samples are stored as UTF-8 and converted here, so the byte comparison with the hand-over
  // depends on this conversion for both umlauts and line ends.
  return toWindowsText(QString::fromUtf8(readFile(sourcePath("src/devices/centring/tests/files/" + name))));
}

// The four phone numbers all differ, so a mix-up among them shows in the file. The blank after
// "Groß" is there on purpose, as typed names may carry one.
Row<Stamm> customer(const QString& salutation, QDate birth) {
  return {S::anrede.to(salutation),       S::name.to("Groß "),       S::vorname.to("Jörg"),    S::gebdat.to(birth),
          S::strasse.to("Hauptstraße 5"), S::ort.to("Linz"),         S::plz.to("4020"),        S::telefon.to("0732 11"),
          S::telefon1.to("0664 22"),      S::telefon2.to("0732 99"), S::telefon3.to("0732 33")};
}

// Left cylinder, left axis and the left prism are not set, so the comparison with the sample also
// covers values that an order leaves at their default.
Row<Auftrag> prescription(QDate date) {
  return {A::r_sph.to(-1.25_dec), A::r_cyl.to(-0.5_dec), A::r_ax.to(180), A::r_add.to(2),   A::res_rpris.to(1.5_dec),
          A::res_rax.to(90),      A::l_sph.to(0.75_dec), A::l_add.to(2),  A::datum.to(date)};
}

// Gives the first line with this key, key included, or "missing". The "=" belongs to the
// comparison: without it "PhoneNum" would also find "PhoneNum2=". The expected texts have no CR,
// so the conversion must have removed it before the split at LF.
QString line(const QByteArray& file, const QString& key) {
  for (const QString& line : fromWindowsText(file).split('\n')) {
    if (line.startsWith(key + '=')) return line;
  }
  return "missing";
}

TEST(CzcHandOver, HasTheLayoutThatVisuRealReads) {
  const QByteArray file = czcHandOver(customer("Herr", QDate(1961, 3, 7)), prescription(QDate(2026, 2, 4)), ',');
  EXPECT_EQ(file, sample("adout_visureal.czc"));
  EXPECT_EQ(file.count("[Lens Frame Assistant"), 9);
  // The CR LF in front makes the key match from the start of its line, so a longer key that merely
  // ends in "Reflex" is not counted.
  EXPECT_EQ(file.count("\r\nReflex=\r\n"), 18);
  EXPECT_TRUE(file.endsWith("LDezAngle=\r\nCommission=\r\n"));

  // Both dates are invalid here, and the file must then carry 0 for their parts instead of an
  // empty value. The system's name is in mixed case, so czcSeparator has to find it regardless of
  // case. The axis stays a whole number without decimals, unlike the sphere.
  const QByteArray point = czcHandOver(customer("Herr", {}), prescription({}), czcSeparator("Impresionist"));
  EXPECT_EQ(line(point, "RSphere"), "RSphere=-1.25");
  EXPECT_EQ(line(point, "RAxis"), "RAxis=180");
  EXPECT_EQ(line(point, "Birthday") + line(point, "Birthyear"), "Birthday=0Birthyear=0");
  EXPECT_EQ(line(point, "ConsultDateMonth"), "ConsultDateMonth=0");
  EXPECT_EQ(czcSeparator("VISUREAL"), ',');
  // The sex follows from the salutation alone: "Herr Dr." still counts as male, while an empty
  // salutation and "Familie" give 2 just as "Frau" does.
  for (const auto& [salutation, sex] : std::vector<std::pair<QString, QString>>{
           {"Frau", "Sex=2"}, {"", "Sex=2"}, {"Herr Dr.", "Sex=1"}, {"Familie", "Sex=2"}})
    EXPECT_EQ(line(czcHandOver(customer(salutation, {}), prescription({}), ','), "Sex"), sex) << salutation;
}

/// The lines as a profile reader sees them, a line ending at CR, LF or both: a section, or a key with the number of
/// the parts that ";" gives its value.
QStringList czcLines(const QByteArray& file) {
  QStringList lines;
  // Latin-1 turns each byte into exactly one character, so no byte can get lost in the decoding.
  // "\r\n" stands first in the pattern; otherwise the pair would count as two breaks and yield an
  // empty line between them.
  for (const QString& line : QString::fromLatin1(file).split(QRegularExpression("\r\n|\r|\n"))) {
    // "Surname=A" becomes "Surname 1" and "Surname=A;B" becomes "Surname 2". Values are left out,
    // so files for different names compare equal as long as their structure is the same.
    lines << (line.startsWith('[') ? line : line.section('=', 0, 0) + " " + QString::number(line.split(';').size()));
  }
  return lines;
}

TEST(CzcHandOver, NoNameAddsALineOrAComment) {
  // Puts the same name into eight text fields at once, so one comparison covers each of these
  // places in the file.
  const auto file = [](const QString& name) {
    Row<Stamm> person = customer("Herr", QDate(1961, 3, 7));
    for (const auto field : {S::name, S::vorname, S::strasse, S::ort, S::plz, S::telefon, S::telefon1, S::telefon3})
      person.set(field, name);
    return czcHandOver(person, prescription(QDate(2026, 2, 4)), ',');
  };
  // The harmless name sets the structure that the others must reproduce; no list of expected keys
  // has to be kept up to date here.
  const QStringList plain = czcLines(file(plainName));
  for (const QString& name : hostileNames) EXPECT_EQ(czcLines(file(name)), plain) << name;
  // "ł" has no place in Windows-1252 and becomes "l"; the ";" and the line break turn into blanks,
  // which are trimmed at the end.
  EXPECT_EQ(line(file("Kowalski Michał;\n"), "Surname"), "Surname=Kowalski Michal");
}

/// An order as it stands before the import: with a date, a seller and remarks of its own.
Row<Auftrag> imported(const QString& lines) {
  // The old values make the outcomes distinct: a missing key must clear the height "20.0" and the
  // remarks, while the date and the seller "AB" must survive. On an empty row both would look the
  // same.
  Row<Auftrag> order{A::datum.to(QDate(2026, 3, 1)), A::verkaufer.to("AB"), A::r_fth.to("20.0"), A::r_anm.to("alt"),
                     A::bem.to("alte Bemerkung")};
  order.assign(czcOrder(IniText(lines)).auftrag);
  return order;
}

TEST(CzcImport, ReadsTheOrderWithCommaOrPointAndKeepsDateAndSeller) {
  const CzcOrder values = czcOrder(IniText(fromWindowsText(sample("measured.czc"))));
  Row<Auftrag> order{A::datum.to(QDate(2026, 3, 1)), A::verkaufer.to("AB")};
  order.assign(values.auftrag);
  Row<Aufpreis> prices;
  prices.assign(values.aufpreis);
  EXPECT_EQ(order[A::r_sph], -1.25_dec) << "the first of two equal keys counts";
  EXPECT_EQ(order[A::r_cyl], -0.5_dec);
  EXPECT_EQ(order[A::r_ax], 175);
  EXPECT_EQ(order[A::res_rpris], 1.5_dec);
  EXPECT_EQ(order[A::res_rax], 270);
  EXPECT_EQ(order[A::l_sph], 0.75_dec);
  EXPECT_EQ(order[A::l_add], 2.25_dec);
  EXPECT_EQ(order[A::datum], QDate(2026, 3, 1));
  EXPECT_EQ(order[A::verkaufer], "AB");
  // Fitting heights are text in the order, so their form counts: a decimal point and no trailing
  // zeros, "3.5" and "2".
  EXPECT_EQ(order[A::r_fth], "3.5");
  EXPECT_EQ(order[A::l_fth], "2");
  EXPECT_EQ(order[A::r_pd], 31.5_dec);
  EXPECT_EQ(order[A::l_pd], 32_dec);
  EXPECT_EQ(order[A::r_anm], "RY 1.5");
  EXPECT_EQ(order[A::l_anm], "");
  EXPECT_EQ(order[A::fassg_1], "Titan Flex 52");
  EXPECT_EQ(order[A::glaser_1], "Z Progressiv ET 70 Optima");
  EXPECT_EQ(order[A::fer_naeh], "GLEIT");
  EXPECT_EQ(order[A::code_1], "Winfral");
  // The remark collects several entries as key=value, parted by blanks; the thickness keeps a
  // decimal comma there.
  EXPECT_EQ(order[A::bem], "RGlassSize=70 RMidThickness=2,1 RLensFocalType=4 Comment=Kunde möchte dünn");
  EXPECT_EQ(prices[P::kk_za], 200_dec);
  EXPECT_EQ(prices[P::refrak], 25.9_dec);
  EXPECT_EQ(prices[P::pr_f1], 189.9_dec);
  EXPECT_EQ(prices[P::pr_gr1], 329_dec);
  EXPECT_EQ(prices[P::pr_gl1], 329_dec);
}

TEST(CzcImport, EachKeyHasItsOwnRule) {
  struct Case {
    QString lines;
    FieldOf<QString> field;
    QString expected;
  };
  // The height loses its sign, "-2,5" becoming "2.5", and 0 counts as no height. Focal type 5
  // leaves fer_naeh empty but still sets code_1. A missing glass type leaves the joining blank in
  // front, as in " ET", and ROptima=0 adds no word. An empty Adviser counts as none, so "AB"
  // remains.
  for (const Case& c : std::vector<Case>{{"[Centering0]\nRH=0\n", A::r_fth, ""},
                                         {"[Centering0]\nRH=-2,5\n", A::r_fth, "2.5"},
                                         {"", A::r_fth, ""},
                                         {"[Centering0]\nRY=0\n", A::r_anm, ""},
                                         {"[Lens0]\nRLensFocalType=5\n", A::fer_naeh, ""},
                                         {"[Lens0]\nRLensFocalType=5\n", A::code_1, "Winfral"},
                                         {"[Lens0]\nRLensFocalType=2\n", A::fer_naeh, "BIFO"},
                                         {"[Lens0]\nRLensFocalType=3\n", A::fer_naeh, "TRIFO"},
                                         {"[Lens0]\nRLensFocalType=1\n", A::code_1, "Winfral"},
                                         {"[Lens0]\nCoatingData=ET\nROptima=0\n", A::glaser_1, " ET"},
                                         {"[Lens0]\nRGlassType=Einstärke\n", A::glaser_1, "Z Einstärke"},
                                         {"", A::bem, ""},
                                         {"[Refraction]\nAdviser=MH\n", A::verkaufer, "MH"},
                                         {"[Refraction]\nAdviser=\n", A::verkaufer, "AB"}})
    EXPECT_EQ(imported(c.lines).value(c.field).toText(), c.expected) << c.lines.toStdString() << c.field.name;

  EXPECT_EQ(imported("[Refraction]\nConsultDateDay=5\nConsultDateMonth=3\nConsultDateYear=2026\n")[A::datum],
            QDate(2026, 3, 5));
  // 31 February is no date, so the order keeps its own 1 March; the valid date before it replaces
  // that with 5 March.
  EXPECT_EQ(imported("[Refraction]\nConsultDateDay=31\nConsultDateMonth=2\nConsultDateYear=2026\n")[A::datum],
            QDate(2026, 3, 1));
  Row<Aufpreis> prices;
  prices.assign(czcOrder(IniText("[Insurance]\nRGlass=50\nLGlass=50\n")).aufpreis);
  EXPECT_EQ(prices[P::kk_za], 0) << "no share without the frame's";
}

TEST(CzcImport, ReadsTheCustomer) {
  const auto read = [](const QString& lines) {
    // Each call starts from a fresh row, so no case sees what an earlier one assigned. The birth
    // date and mobile number are preset to show whether the import clears them.
    Row<Stamm> row{S::gebdat.to(QDate(1950, 1, 1)), S::telefon1.to("0664 22")};
    row.assign(czcCustomer(IniText("[Customer]\n" + lines)));
    return row;
  };
  // Only 2 gives "Frau"; an unknown or missing value gives "Herr". The hand-over falls the other
  // way, writing 2 for an empty salutation.
  for (const auto& [sex, salutation, gesch] : std::vector<std::tuple<QString, QString, int>>{
           {"Sex=2\n", "Frau", 2}, {"Sex=1\n", "Herr", 1}, {"Sex=3\n", "Herr", 1}, {"", "Herr", 1}}) {
    const Row<Stamm> row = read(sex);
    EXPECT_EQ(row[S::anrede], salutation) << sex.toStdString();
    EXPECT_EQ(row[S::gesch], gesch) << sex.toStdString();
  }
  const Row<Stamm> row = read(
      "Surname=Groß\nForename=Jörg\nBirthday=5\nBirthmonth=3\nBirthyear=1970\n"
      "PhoneNum=0732 11\nPhoneNum2=0664 22\nFaxNum=0732 33\nTitel=Dr.\n");
  EXPECT_EQ(row[S::name], "Groß");
  EXPECT_EQ(row[S::titel], "Dr.");
  EXPECT_EQ(row[S::gebdat], QDate(1970, 3, 5));
  EXPECT_EQ(row[S::telefon2], "0664 22") << "the mobile number comes back as the business one";
  EXPECT_EQ(row[S::telefon1], "0664 22");
  // Unlike the order date, the birth date does not fall back on the stored one: an incomplete or
  // impossible date clears the 1950 date.
  EXPECT_EQ(read("Birthmonth=3\n")[S::gebdat], QDate());
  EXPECT_EQ(read("Birthday=30\nBirthmonth=2\nBirthyear=1970\n")[S::gebdat], QDate());
}

constexpr OrderRef shownOrder{OrderKind::Spectacles, 100009};

// Puts the session on one spectacle order, its customer and its prices, which the import then
// fills. The cursor members are initialised before the constructor's body runs, so the body can
// already seek with them.
class CzcExchange : public WindowTest {
 protected:
  CzcExchange() {
    Settings& s = oSettings;
    s.MesSystem = "VISUREAL";
    // The folders end in "/" because file names are appended to them directly. MesSoftware is the
    // program itself, without a slash. Its folder is not created here, as the start test first
    // needs the program to be absent.
    s.MesUrl = dataPath("visureal/exchange") + "/";
    s.MesPath = dataPath("visureal/results") + "/";
    s.MesSoftware = dataPath("visureal/program") + "/visureal";
    QDir().mkpath(s.MesUrl);
    QDir().mkpath(s.MesPath);
    order.newseek(A::by_lf_nr, shownOrder.lf_nr);
    kd_nr = order[A::kd_nr];
    // These cursors are temporary, but the position they seek belongs to the session: a later
    // fileselect of the same table stands on this record.
    session.fileselect<Stamm>().newseek(S::by_kd_nr, kd_nr);
    session.fileselect<Aufpreis>().newseek(P::by_lf_nr, shownOrder.lf_nr);
  }
  // A window that closes without a result counts as an import that did not happen.
  bool import(const QString& file) {
    return DoFormRetVal(windows::messysimport, {.target = shownOrder, .session = &session, .file = file})
        .value_or(false);
  }

  const Cursor<Auftrag> order = session.fileselect<Auftrag>();
  qint64 kd_nr = 0;
};

TEST_F(CzcExchange, TheHandOverStartsTheMeasuringProgramInItsFolder) {
  // This value is only pending, so finding it in the file proves that the window used the session
  // it was given.
  order.assign({A::r_sph.to(-2.5_dec)});
  DoForm(windows::visurealstart, {kd_nr, shownOrder.lf_nr, {}, &session});
  EXPECT_THAT(user.told(), HasText("visureal wurde nicht gefunden!"));
  EXPECT_THAT(takeErrorLog(), HasText("visureal wurde nicht gefunden!"));
  // The hand-over is written even though the program could not be started.
  EXPECT_EQ(line(readFile(oSettings.MesUrl + "adout.czc"), "RSphere"), "RSphere=-2,50");

  QDir().mkpath(dataPath("visureal/program"));
  // A script takes the program's place and leaves call.txt in the program's folder; it needs the
  // right to execute.
  copyFile(sourcePath("tests/standins/record_call.py"), oSettings.MesSoftware);
  QFile::setPermissions(oSettings.MesSoftware, QFile::ReadOwner | QFile::ExeOwner);
  oSettings.MesSystem = "IMPRESIONIST";
  DoForm(windows::visurealstart, {kd_nr, shownOrder.lf_nr, {}, &session});
  EXPECT_EQ(user.told(), "");
  using namespace std::chrono_literals;
  // The program runs on its own after the window returns, so its record may appear only later; ten
  // seconds is the limit.
  EXPECT_TRUE(waitUntil([] { return QFile::exists(dataPath("visureal/program/call.txt")); }, 10s, 20ms));
  EXPECT_EQ(line(readFile(oSettings.MesUrl + "adout.czc"), "RSphere"), "RSphere=-2.50");
}

TEST_F(CzcExchange, TheImportFillsTheShownOrderPendingAndAFileThatIsGoneChangesNothing) {
  const QString file = oSettings.MesPath + "measured.czc";
  writeFileWhole(file, sample("measured.czc"));
  EXPECT_TRUE(import(file));
  EXPECT_EQ(order[A::r_sph], -1.25_dec);
  EXPECT_EQ(order[A::glaser_1], "Z Progressiv ET 70 Optima");
  EXPECT_EQ(session.fileselect<Aufpreis>()[P::kk_za], 200_dec);
  // The cursor shows the pending value, while find reads the stored record, which must still
  // differ.
  EXPECT_NE(session.find<Auftrag>(A::lf_nr == shownOrder.lf_nr).value()[A::r_sph], -1.25_dec) << "still pending";
  // Without this the changes of the successful import would make the hasChanges checks below fail.
  session.revertAll();

  const Row<Auftrag> before = order.row();
  QFile::remove(file);
  EXPECT_FALSE(import(file));
  EXPECT_THAT(user.told(), HasText("measured.czc"));
  EXPECT_FALSE(session.hasChanges());
  EXPECT_EQ(order[A::r_sph], before[A::r_sph]);

  // An empty file, or a file of another kind, is refused with a message about that file.
  for (const QByteArray& content : {QByteArray(), QByteArray("\x89PNG\r\n\x1a\n")}) {
    writeFileWhole(file, content);
    EXPECT_FALSE(import(file));
    // Kept in a variable so that both checks look at the same message.
    const QString told = user.told();
    EXPECT_THAT(told, HasText("measured.czc ist keine lesbare CZC-Datei. Es wurde nichts übernommen."));
    EXPECT_THAT(told, testing::Not(HasText("beendet")));
    EXPECT_FALSE(session.hasChanges());
  }
}

TEST_F(CzcExchange, TheCustomerModeFillsOnlyTheCurrentCustomer) {
  const QString file = oSettings.MesPath + "customer.czc";
  // The file also carries a refraction; the sphere of the order must stay untouched although -4,00
  // is there to be read.
  writeFileWhole(file, toWindowsText("[Customer]\nSurname=Groß\nSex=2\n[Refraction]\nRSphere=-4,00\n"));
  const Decimal sphere = order[A::r_sph];
  EXPECT_TRUE(MessSysImport(session, file, true));
  const Cursor<Stamm> customer = session.fileselect<Stamm>();
  EXPECT_EQ(customer[S::name], "Groß");
  EXPECT_EQ(customer[S::anrede], "Frau");
  EXPECT_EQ(order[A::r_sph], sphere);
  EXPECT_NE(session.find<Stamm>(S::kd_nr == kd_nr).value()[S::name], "Groß") << "pending until the caller saves";
}

}  // namespace
}  // namespace devices
