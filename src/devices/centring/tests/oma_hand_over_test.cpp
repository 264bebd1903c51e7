/*
 * Checks the OMA exchange from the single text rules up to the files that the windows leave
 * behind. The first tests call the functions directly; those on OmaHandOver type values into a
 * session, send them through the Visioffice or VOX window and read the result from disk. The typed
 * values are never saved, which lets the last test tell the session's records from the stored
 * ones.
 */
#include "devices/centring/rules/oma_hand_over.h"

#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "driver/window_test.h"
#include "frame/contracts/devices.h"
#include "platform/waiting.h"
#include "support/folders.h"
#include "support/hostile_names.h"

namespace devices {
namespace {

TEST(OmaTexts, NumbersAndNamesAreWrittenAsTheCentringSystemsReadThem) {
  struct Case {
    Decimal value;
    int places;
    QString text;
  };
  // -0.125 shows that a half is rounded away from zero, giving -0.13. 2.345 to one place must be
  // rounded in one step: going through 2.35 would end at 2.4 instead of 2.3.
  for (const Case& c : std::vector<Case>{{-1.25_dec, 2, "-1.25"},
                                         {0.5_dec, 2, "0.50"},
                                         {0, 2, "0.00"},
                                         {90, 2, "90.00"},
                                         {-0.125_dec, 2, "-0.13"},
                                         {2.345_dec, 1, "2.3"}})
    EXPECT_EQ(MakeNum(c.value, c.places), c.text) << c.value.toString();

  EXPECT_EQ(Unicode2UTF8(" Müller "), QByteArray("M\xC3\xBCller"));
  EXPECT_EQ(Unicode2UTF8("Strauß"), QByteArray("Strau\xC3\x9F"));
  EXPECT_EQ(Unicode2UTF8("ÄÖÜäö"), QByteArray("\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6"));
  // "é" is not among the seven paired letters and stays the single byte of Windows-1252.
  EXPECT_EQ(Unicode2UTF8("René"), QByteArray("Ren\xE9"));

  EXPECT_EQ(FindGender(1), "MÄNNLICH");
  EXPECT_EQ(FindGender(2), "WEIBLICH");
  EXPECT_EQ(FindGender(0), "");
  // The length is given because the bytes include a zero, at which a plain C string would end. The
  // fourth byte, 0x80, lands in the top bits, so the result must be unsigned.
  EXPECT_EQ(str2long(QByteArray("\x01\x02\x00\x80", 4)), 0x80000201u);
  EXPECT_EQ(str2long("\xFF"), 255u);
  // The fifth byte must not count, or the 7 would change the result.
  EXPECT_EQ(str2long(QByteArray("\x01\x00\x00\x00\x07", 5)), 1u);
}

/// The keys of the lines as a centring system reads them, a line ending at CR, LF or both, each with the number of
/// its values between ";".
QStringList omaLines(const QByteArray& file) {
  QStringList lines;
  // The text behind the last CR LF is empty but still makes an entry, " 1". Sixteen lines
  // therefore give seventeen entries.
  for (const QString& line : QString::fromLatin1(file).split(QRegularExpression("\r\n|\r|\n"))) {
    // Only what follows the first "=" is split: "SPH=-1.25;0.50" becomes "SPH 2", and a name with
    // a stray ";" would turn "CLIENT 1" into "CLIENT 2".
    lines << line.section('=', 0, 0) + " " + QString::number(line.section('=', 1).split(';').size());
  }
  return lines;
}

TEST(OmaTexts, NoNameAddsALineOrAValue) {
  const Row<Auftrag> order{Auftrag::r_sph.to(-1.25_dec), Auftrag::l_sph.to(0.5_dec)};
  const auto file = [&](const QString& name) {
    Row<Stamm> customer{Stamm::kd_nr.to(7)};
    for (const auto field : {Stamm::name, Stamm::vorname, Stamm::ort, Stamm::strasse, Stamm::plz, Stamm::telefon4,
                             Stamm::telefon, Stamm::telefon1})
      customer.set(field, name);
    return omaHandOver(customer, order);
  };
  const QStringList plain = omaLines(file(plainName));
  // Checked before the loop, since a wrong baseline would make the comparisons below meaningless;
  // ASSERT ends the test here.
  ASSERT_EQ(plain.size(), 17) << "sixteen lines, each ended";
  for (const QString& name : hostileNames) {
    const QByteArray hostile = file(name);
    EXPECT_EQ(omaLines(hostile), plain) << name;
    // The line ends on both sides are part of the text sought, so the phone number before it must
    // not have run into the SPH line.
    EXPECT_TRUE(hostile.contains("\r\nSPH=-1.25;0.50\r\n")) << name;
  }
  // The ";" and the tab become one blank each, hence two blanks inside the name; only blanks at
  // the ends are trimmed.
  EXPECT_TRUE(file("Kowalski Michał;\tJörg").contains("\r\nCLIENT=Kowalski Michal  J\xC3\xB6rg\r\n"));
}

constexpr OrderRef shownOrder{OrderKind::Spectacles, 100009};

/// The desktop's session on Hofer's spectacle order, with Visioffice's folders.
class OmaHandOver : public WindowTest {
 protected:
  // Unlike in the CZC tests, MesSoftware is a folder here, to which "ivs.exe" is appended; it is
  // not created, so a start fails until a test puts a program there. With MesStart at 0 the window
  // serves the daemon's file instead.
  OmaHandOver() {
    Settings& s = oSettings;
    s.MesSystem = "VISIOFFICE";
    s.MesUrl = dataPath("visioffice/exchange") + "/";
    s.MesPath = dataPath("visioffice/daemon") + "/";
    s.MesSoftware = dataPath("visioffice/program") + "/";
    s.MesStart = 0;
    QDir().mkpath(s.MesUrl);
    QDir().mkpath(s.MesPath);
    order.newseek(Auftrag::by_lf_nr, shownOrder.lf_nr);
    kd_nr = order[Auftrag::kd_nr];
    customer.newseek(Stamm::by_kd_nr, kd_nr);
    // The texts hold umlauts and "ß", so the sent file shows the two-byte letters; all of this
    // stays pending in the session.
    customer.assign({Stamm::name.to("Müller"), Stamm::vorname.to("Jörg"), Stamm::ort.to("Wels"),
                     Stamm::strasse.to("Hauptstraße 5"), Stamm::plz.to("4600"), Stamm::gebdat.to(QDate(1961, 3, 7)),
                     Stamm::telefon4.to("jm@example.at"), Stamm::telefon.to("07242 11"),
                     Stamm::telefon1.to("0664 22")});
    order.assign({Auftrag::r_sph.to(-1.25_dec), Auftrag::l_sph.to(0.5_dec), Auftrag::r_cyl.to(-0.5_dec),
                  Auftrag::l_cyl.to(0), Auftrag::r_ax.to(5), Auftrag::l_ax.to(175), Auftrag::r_add.to(0),
                  Auftrag::l_add.to(0), Auftrag::r_pd.to(31.5_dec), Auftrag::l_pd.to(32)});
  }
  void send(WindowName<windows::CentringJob> window) { DoForm(window, {kd_nr, shownOrder.lf_nr, {}, &session}); }
  // A file that does not exist gives the text "missing", so a comparison fails with a readable
  // difference.
  QByteArray file(const QString& path) { return QFile::exists(path) ? readFile(path) : QByteArray("missing"); }

  const Cursor<Stamm> customer = session.fileselect<Stamm>();
  const Cursor<Auftrag> order = session.fileselect<Auftrag>();
  qint64 kd_nr = 0;
};

TEST_F(OmaHandOver, VisiofficeGetsTheTypedValuesAndItsDaemonTheCustomer) {
  send(windows::visiofficestart);
  EXPECT_EQ(user.told(), "Daten wurden an VisiOffice übergeben!");
  const QString number = QString::number(kd_nr);
  // The street is split into two literals because the "e" after \x9F is a hex digit and would be
  // read as part of the escape.
  const QByteArray expected = "_SALENAME=Yol\r\n_PMSJOB=" + number.toLatin1() +
                              "\r\nCLIENT=M\xC3\xBCller\r\n_FNCLIENT=J\xC3\xB6rg\r\n_CITY=Wels\r\n"
                              "_ADDRESS=Hauptstra\xC3\x9F"
                              "e 5\r\n_ZIPCODE=4600\r\n_BIRTH=07.03.1961\r\n_EMAIL=jm@example.at\r\n"
                              "_PHONE1=07242 11\r\n_PHONE2=0664 22\r\nSPH=-1.25;0.50\r\nCYL=-0.50;0.00\r\n"
                              "AX=5.00;175.00\r\nADD=0.00;0.00\r\nIPD=31.50;32.00\r\n";
  EXPECT_EQ(file(oSettings.MesUrl + "PmsToMeasure_" + number + ".OMA"), expected);
  // The daemon learns from this entry which customer is current; it is the same number as in the
  // file's name and in _PMSJOB.
  EXPECT_EQ(iniFileAt(oSettings.MesPath + "VODaemon.ini").value("Defaults", "ClientID"), number);
  EXPECT_TRUE(session.hasChanges()) << "what was typed stays the caller's";

  // A second hand-over replaces the customer's file; an empty birth date keeps its points.
  customer.assign({Stamm::gebdat.to(QDate())});
  send(windows::visiofficestart);
  EXPECT_THAT(QString(file(oSettings.MesUrl + "PmsToMeasure_" + number + ".OMA")),
              HasText("\r\n_BIRTH=  .  .    \r\n"));
  // Still one file: the customer number in the name is unchanged, so the second hand-over
  // overwrote the first.
  EXPECT_EQ(QDir(oSettings.MesUrl).entryList(QDir::Files).size(), 1);
}

TEST_F(OmaHandOver, WithMesStartTheProgramStartsInsteadOfTheDaemon) {
  oSettings.MesStart = 1;
  send(windows::visiofficestart);
  EXPECT_THAT(user.told(), HasText("ivs.exe wurde nicht gefunden!"));
  EXPECT_THAT(takeErrorLog(), HasText("ivs.exe wurde nicht gefunden!"));
  // A failed start does not fall back on the daemon's file.
  EXPECT_FALSE(QFile::exists(oSettings.MesPath + "VODaemon.ini"));

  QDir().mkpath(oSettings.MesSoftware);
  copyFile(sourcePath("tests/standins/record_call.py"), oSettings.MesSoftware + "ivs.exe");
  QFile::setPermissions(oSettings.MesSoftware + "ivs.exe", QFile::ReadOwner | QFile::ExeOwner);
  send(windows::visiofficestart);
  EXPECT_EQ(user.told(), "");
  using namespace std::chrono_literals;
  ASSERT_TRUE(waitUntil([&] { return QFile::exists(oSettings.MesSoftware + "call.txt"); }, 10s, 20ms));
  // The program gets two arguments, recorded one per line; the second is the name that _SALENAME
  // carries in the file.
  EXPECT_EQ(readFile(oSettings.MesSoftware + "call.txt"), "-PMSName\nYol");
  EXPECT_FALSE(QFile::exists(oSettings.MesPath + "VODaemon.ini"));
}

TEST_F(OmaHandOver, VoxAlwaysHoldsTheLastCustomerInItsOneFile) {
  oSettings.MesSystem = "VOX";
  send(windows::voxstart);
  EXPECT_EQ(user.told(), "Daten wurden an VOX übergeben!");
  customer.assign({Stamm::name.to("Öllinger")});
  send(windows::voxstart);
  // The whole folder is listed, so a file named after the customer number would be noticed.
  EXPECT_EQ(QDir(oSettings.MesUrl).entryList(QDir::Files), QStringList{"PmsToMeasure.OMA"});
  EXPECT_THAT(QString(file(oSettings.MesUrl + "PmsToMeasure.OMA")), HasText("CLIENT=\xC3\x96llinger\r\n"));

  // A plain file takes the folder's name, so nothing can be created below it. The slash is added
  // only after that file is written, as the path would otherwise name a folder.
  oSettings.MesUrl = dataPath("not-a-folder");
  writeFileWhole(oSettings.MesUrl, "a file stands where the folder should be");
  oSettings.MesUrl += "/";
  send(windows::voxstart);
  EXPECT_THAT(user.told(), HasText("Datei konnte nicht erstellt oder geöffnet werden!"));
}

TEST_F(OmaHandOver, WithoutTheCallersSessionTheStoredRecordsGo) {
  // Drops what the constructor typed, so "Müller" must not turn up in the file. The call names no
  // session, and the window has to fetch the records by their numbers.
  session.revertAll();
  DoForm(windows::visiofficestart, {kd_nr, shownOrder.lf_nr});
  const QByteArray sent = file(oSettings.MesUrl + "PmsToMeasure_" + QString::number(kd_nr) + ".OMA");
  const Row<Auftrag> stored = session.find<Auftrag>(Auftrag::lf_nr == shownOrder.lf_nr).value();
  EXPECT_THAT(QString(sent), HasText("\r\nSPH=" + MakeNum(stored[Auftrag::r_sph], 2) + ";"));
  EXPECT_FALSE(sent.contains("M\xC3\xBCller"));
}

}  // namespace
}  // namespace devices
