/*
 * Enters a centring system in the setInterfaces dialog and checks that it lands in the local ini
 * file and at once in the desktop's menus. Logins and the dialog's handler are queued before the
 * step that uses them. The main window stays open throughout, so the desktop must pick up the new
 * system without a restart.
 */
#include <QTabWidget>

#include "core/ini_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "driver/rights.h"
#include "driver/window_test.h"
#include "frame/contracts/frame.h"

namespace {

constexpr qint64 huber = 100001;

/// A workstation that gets its centring system in the main window's "Schnittstellen".
class DeviceInterfacesWalk : public WindowTest {
 protected:
  Screen menu(const Screen& desk, const QString& button) {
    // An empty choice opens the menu and picks nothing; its entries can then be read from
    // user.lastMenu().
    user.willChoose({});
    desk.click(button);
    return desk;
  }
};

TEST_F(DeviceInterfacesWalk, ASavedCentringSystemIsOfferedAtOnce) {
  oSettings.store(&Settings::CustomerId, int(huber));
  const Screen main = open(windows::launcher);
  main.page("Einstellungen");
  // Taken after the page change, because it wraps whichever tab is current at that moment.
  const Screen settings(main.get<QTabWidget>("pgfExtras").currentWidget());
  askRight("zelto");
  willLogIn(user);
  settings.page("Yol-intern");
  askRight("progeinst");
  willLogIn(user);
  const QString folder = dataPath("visioffice") + "/";
  // Runs only when the click on "Schnittstellen" opens the dialog; folder, captured by reference,
  // is still alive then.
  user.inDialog("setInterfaces", [&](Screen window) {
    window.page("Messsystem");
    window.type("comboSystem", "VISIOFFICE");
    window.type("txtProgramm", R"(c:\ivs\)");
    window.type("txtSteuerfile", folder);
    window.type("txtDaten", folder);
    window.type("txtImpExp", "3");
    window.type("txtStart", "0");
    window.tick("Tscheckbox1");
    window.picture("setInterfaces-walk");
    window.click("Speichern");
    window.click("schließen");
  });
  settings.click("Schnittstellen");
  const std::vector<std::pair<QString, QString>> keys{{"MesSystem", "VISIOFFICE"}, {"MesSoftware", R"(c:\ivs\)"},
                                                      {"MesPath", folder},         {"MesUrl", folder},
                                                      {"MesImpExp", "3"},          {"MesStart", "0"},
                                                      {"MesInForm", "1,0,0"}};
  for (const auto& [key, value] : keys) EXPECT_EQ(localIni().value("Defaults", key), value) << key.toStdString();

  main.within("startbutton").click("Kundenverwaltung");
  const Screen desk = window("desktop");
  menu(desk, "Menü");
  EXPECT_TRUE(user.lastMenu().contains("Kundendaten an VISIOFFICE System senden...")) << user.lastMenu().join('|');
  menu(desk, "cmdImport");
  EXPECT_TRUE(user.lastMenu().contains("Daten von VISIOFFICE System importieren...")) << user.lastMenu().join('|');
}

}  // namespace
