/*
 * Plays the tracer's server tool by writing its files, and checks how the xtracer window fetches a
 * frame trace, cancels a wait and reports a missing tool. The window waits on a timer, which the
 * test fires by hand through tick() instead of letting time pass.
 */
#include <QDir>
#include <QTimer>

#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/optics/fsgdaten.h"
#include "driver/window_test.h"
#include "frame/contracts/frame.h"
#include "frame/contracts/launcher.h"
#include "support/folders.h"

namespace {

constexpr qint64 huber = 100001, shownOrder = 100009;

/// From Huber's open spectacle order to the tracer and back; the COM-port server tool is played in its folder.
class TracerWalk : public WindowTest {
 protected:
  // The path is set inside the initialiser because tool needs it to find its INI file; the
  // trailing slash lets file names be appended to it directly.
  TracerWalk() : tool(iniFileAt((oSettings.TracerPath = dataPath("ComPortServerTracer") + "/") + "ComportServer.ini")) {
    QDir().mkpath(oSettings.TracerPath);
    tool.write("GLOBAL", "DeviceName", "Tracer LT 900");
    oSettings.store(&Settings::CustomerId, int(huber));
    open(windows::launcher).within("startbutton").click("Kundenverwaltung");
    desk = window("desktop");
  }
  Screen tracer(const QString& entry) {
    user.willChoose({entry});
    desk.click("cmdorder");
    return window("xtracer");
  }
  static void tick(const Screen& screen) {
    auto* timer = screen.widget()->findChild<QTimer*>("TimerTracerStart");
    if (timer->isActive()) QMetaObject::invokeMethod(timer, "timeout");
  }

  IniFile tool;
  Screen desk;
};

TEST_F(TracerWalk, FetchesATraceOverTheTypedPdsAndStoresNothing) {
  desk.click("cmdaufedit");
  desk.type("txtr_pd", "32");

  Screen screen = tracer("Tracer Brille 1");
  EXPECT_EQ(screen.text("spPDR"), "32,0") << "what is typed on the order counts";
  screen.click("Command1");
  EXPECT_EQ(screen.text("Command1").trimmed(), "warte auf Daten,..");
  // The data file has to be in place before DataReceived is set, since the next tick acts on that
  // flag.
  writeFileWhole(oSettings.TracerPath + "comportserver.dat",
                 readFile(sourcePath("src/devices/tracers/tests/sample_trace.dat")));
  tool.write("GLOBAL", "DataReceived", "1");
  tick(screen);
  EXPECT_EQ(screen.text("Label14"), "400");
  EXPECT_EQ(screen.text("txtBoxBreite"), "52,00");
  EXPECT_EQ(screen.text("spAzG"), "18,45");
  EXPECT_EQ(screen.text("txtFsgPD"), "70,5");
  screen.click("Check1");
  screen.click("Check2");
  screen.click("Check3");
  screen.picture("tracer");
  screen.click("Command1");
  // Command2 cancels the wait that Command1 has just begun again; the message is checked only
  // after a further tick.
  screen.click("Command2");
  tick(screen);
  EXPECT_EQ(user.told(), "Benutzerabbruch");
  screen.close();

  EXPECT_FALSE(session.rows<Fsgdaten>(Fsgdaten::lf_nr == shownOrder).exists());
  // Without the INI file the window takes the tool as absent.
  QFile::remove(tool.path());
  Screen second = tracer("Tracer Brille 2");
  second.click("Command1");
  EXPECT_EQ(user.told(), "Kein Tracer-Daemon vorhanden!");
}

}  // namespace
