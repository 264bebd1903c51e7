/*
 * Checks that a device connection reaches both places it is kept in, the workstation's ini file
 * and `oSettings`, and that other kinds' keys stay as they were. The first tests call the rules
 * directly; the later ones drive the `setInterfaces` window through a scripted user. `stored`
 * reads the file's text, so each check can tell what was written from what is merely in memory.
 */
#include <QDir>
#include <QLineEdit>

#include "core/ini_file.h"
#include "core/paths.h"
#include "core/secrets.h"
#include "core/settings.h"
#include "data/tables/devices/peripherie.h"
#include "devices/interfaces/rules/device_kinds.h"
#include "driver/window_test.h"
#include "frame/contracts/devices.h"

namespace devices {
namespace {

// Finds a kind by its system key, which differs from kind to kind. The key has to be one of the
// table's, since the result is dereferenced without a test for the end.
const DeviceKind& deviceKind(QString Settings::*system) {
  return *std::ranges::find(deviceKinds(), system, &DeviceKind::system);
}

QString stored(const QString& key) { return localIni().value("Defaults", key); }

class Interfaces : public WindowTest {
 protected:
  /// Works in the window and closes it.
  void inWindow(std::function<void(Screen)> work) {
    // The script is handed over before `DoForm` opens the window. Closing comes after `work`, so a
    // test that leaves unsaved input must line up its answer to the closing question inside
    // `work`.
    user.inDialog("setInterfaces", [work](Screen window) {
      work(window);
      window.click("schließen");
    });
    DoForm(windows::setInterfaces);
  }
};

TEST_F(Interfaces, SavingAKindWritesItsSevenKeysAndNoOther) {
  // The first combined unit has almost the same key names as the second, so a mix-up between the
  // two would show here.
  oSettings.store(&Settings::KombiSystem, "CNXT");
  oSettings.store(&Settings::PhorSystem, "APH550");
  // The blanks around the name show that texts are trimmed on saving.
  saveConnection(deviceKind(&Settings::KombiSyste2),
                 {" ESSIBOX ", "essi.exe", R"(c:\essi\)", R"(c:\essi\daten)", 1, 0, {true, false, true}});
  const std::vector<std::pair<QString, QString>> expected{
      {"KombiSyste2", "ESSIBOX"},       {"KombiSof2", "essi.exe"}, {"KombiPat2", R"(c:\essi\)"},
      {"KombiUr2", R"(c:\essi\daten)"}, {"KombiImpEx2", "1"},      {"KombiStar2", "0"},
      {"KombiInFor2", "1,0,1"}};
  for (const auto& [key, value] : expected) EXPECT_EQ(stored(key), value) << key.toStdString();
  EXPECT_EQ(oSettings.KombiSyste2, "ESSIBOX");
  EXPECT_EQ(oSettings.KombiImpEx2, 1);
  EXPECT_EQ(oSettings.KombiInFor2, "1,0,1");
  EXPECT_EQ(oSettings.KombiSystem, "CNXT");
  EXPECT_EQ(stored("KombiSystem"), "CNXT");
  EXPECT_EQ(stored("PhorSystem"), "APH550");

  // An empty connection overwrites the stored name instead of leaving it, and its flags are
  // written out as "0,0,0".
  saveConnection(deviceKind(&Settings::PhorSystem), {});
  EXPECT_EQ(stored("PhorSystem"), "");
  EXPECT_EQ(stored("PhorInForm"), "0,0,0");
  EXPECT_EQ(oSettings.PhorSystem, "");
}

TEST_F(Interfaces, MenuPlacesAreThreeFlagsByPosition) {
  const std::vector<std::pair<QString, MenuPlaces>> cases{
      {"0,0,0", {}}, {"1,0,0", {true, false, false}}, {"0,1,0", {false, true, false}}, {"1,0,1", {true, false, true}}};
  for (const auto& [text, places] : cases) {
    EXPECT_EQ(MenuPlaces::of(text), places) << text.toStdString();
    EXPECT_EQ(places.text(), text);
  }
  // Short texts are read only: missing positions count as off.
  EXPECT_EQ(MenuPlaces::of(""), MenuPlaces{});
  EXPECT_EQ(MenuPlaces::of("1"), (MenuPlaces{true, false, false}));
}

TEST_F(Interfaces, DeviceRowsAreOfferedWhereTheirKindReadsThem) {
  // The first name ends in a blank, to be trimmed; the second is already among the known
  // lensmeters and must not be listed twice.
  for (const char* name : {"EIGENES GERÄT ", "HUMPHREY LA 360"}) {
    Row<Peripherie> row{Peripherie::name.to(name)};
    session.insert(row);
  }
  const QStringList lensmeters = systemNames(session, deviceKind(&Settings::BrechSystem));
  EXPECT_EQ(lensmeters.count("HUMPHREY LA 360"), 1);
  EXPECT_TRUE(lensmeters.contains("EIGENES GERÄT"));
  // The row itself names no kind: it appears with every kind that reads device rows, here
  // lensmeter and measuring system, but not with the tonometer.
  EXPECT_FALSE(systemNames(session, deviceKind(&Settings::TonoMeterSystem)).contains("EIGENES GERÄT"));
  EXPECT_TRUE(systemNames(session, deviceKind(&Settings::MesSystem)).contains("EIGENES GERÄT"));
}

TEST_F(Interfaces, APageShowsItsKindAndStoresWhatIsTyped) {
  oSettings.store(&Settings::MesSystem, "VOX");
  // Only the third flag is set, which must show as a tick in the third box; the test then moves
  // the tick to the first, giving "1,0,0".
  oSettings.store(&Settings::MesInForm, "0,0,1");
  const QString folder = dataPath("mess");
  QDir().mkpath(folder);
  inWindow([&](Screen window) {
    window.page("Messsystem");
    EXPECT_EQ(window.text("comboSystem"), "VOX");
    EXPECT_TRUE(window.isChecked("Tscheckbox3"));
    EXPECT_TRUE(window.entries("comboSystem").contains("VISIOFFICE"));
    window.type("comboSystem", "Mein System ");
    window.type("txtProgramm", R"(c:\vo\)");
    // The answer is lined up before the key press that opens the folder picker.
    user.willChooseFile(folder);
    window.press("txtDaten", QKeySequence(Qt::ALT | Qt::Key_Down));
    window.type("txtImpExp", "3");
    window.tick("Tscheckbox1");
    window.tick("Tscheckbox3", false);
    window.click("Tscommandbutton4");
  });
  EXPECT_EQ(stored("MesSystem"), "Mein System");
  EXPECT_EQ(stored("MesSoftware"), R"(c:\vo\)");
  // The chosen folder is stored with native separators and one at its end, although the picker's
  // answer had none.
  EXPECT_EQ(stored("MesUrl"), QDir::toNativeSeparators(folder + "/"));
  EXPECT_EQ(stored("MesImpExp"), "3");
  EXPECT_EQ(stored("MesInForm"), "1,0,0");
  EXPECT_EQ(oSettings.MesImpExp, 3);
  EXPECT_EQ(stored("KombiInForm"), "") << "another kind's page was not saved";
}

TEST_F(Interfaces, ClosingWithChangesAsksAndADigitIsOneDigit) {
  inWindow([&](Screen window) {
    window.page("Tonometer");
    // A negative number and a two-digit one are refused with the same message while typing, before
    // anything is saved.
    for (const char* wrong : {"-1", "12"}) {
      window.type("txtStart", wrong);
      EXPECT_THAT(user.told(), HasText("zu groß")) << wrong;
    }
    window.type("txtStart", "1");
    // Nothing in this script clicks save. The question comes when `inWindow` closes the window,
    // and "Ja" is what stores the 1.
    user.willAnswer("Ja");
  });
  EXPECT_EQ(stored("TonoMeterStart"), "1");
  EXPECT_EQ(oSettings.TonoMeterStart, 1);
}

TEST_F(Interfaces, AFileThatCannotBeWrittenIsToldAndChangesNothing) {
  oSettings.store(&Settings::PhorSystem, "APH550");
  inWindow([&](Screen window) {
    window.page("Phoropter");
    window.type("comboSystem", "NIDEK RT-6100");
    const QString file = localIni().path();
    // A folder now bears the ini file's name, so the file can be neither read nor written.
    QFile::remove(file);
    QDir().mkpath(file);
    window.click("Speichern");
    EXPECT_THAT(user.told(), HasText("YolLocal.ini kann nicht gelesen werden"));
    EXPECT_THAT(takeErrorLog(), HasText("YolLocal.ini"));
    // The setting in memory keeps its old value too; otherwise program and file would disagree
    // after the failed save.
    EXPECT_EQ(oSettings.PhorSystem, "APH550");
    EXPECT_EQ(window.text("comboSystem"), "NIDEK RT-6100") << "the input stays";
    // The unsaved input is still there, so closing asks; "Nein" lets the window close without
    // another attempt to save.
    user.willAnswer("Nein");
  });
}

TEST_F(Interfaces, TheConsultationPasswordIsMaskedAndSealed) {
  oSettings.store(&Settings::KombiPassword, "alt");
  inWindow([&](Screen window) {
    window.page("Kombigerät");
    EXPECT_EQ(window.get<QLineEdit>("txtKombiPassword").echoMode(), QLineEdit::Password);
    window.type("txtKombiUserName", "laden1");
    window.type("txtKombiPassword", "geheim 7");
    window.click("Tscommandbutton4");
  });
  // Memory holds the password as typed, because the program works with it, while the file holds
  // only the sealed form. The last check makes sure that no readable part of it is left in the
  // file's text.
  EXPECT_EQ(oSettings.KombiUserName, "laden1");
  EXPECT_EQ(oSettings.KombiPassword, "geheim 7");
  EXPECT_TRUE(isSealed(stored("KombiPassword")));
  EXPECT_FALSE(stored("KombiPassword").contains("geheim"));
}

}  // namespace
}  // namespace devices
