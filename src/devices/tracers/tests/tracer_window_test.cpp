/*
 * Drives the tracer window through its widgets while playing the server tool that feeds it: the
 * tests write the tool's ini flag and trace file, fire the poll timer by hand and read back fields
 * and canvas marks. The fixture points the settings at a test folder before a window opens. A
 * trace is drawn only after Command1, a delivery and a tick, in that order. Positions are checked
 * in canvas units, 5.25 to the millimetre, measured from the middle of Shape1.
 */
#include <QDir>
#include <QTimer>

#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/optics/fsgdaten.h"
#include "driver/window_test.h"
#include "frame/contracts/devices.h"
#include "optics/centration/windows/canvas.h"
#include "support/folders.h"

namespace devices {
namespace {

/// Plays the COM-port server tool in its folder.
class TracerWindow : public WindowTest {
 protected:
  // The path is set inside the initialiser so that the ini file and the window use the same
  // folder. It ends in a slash because deliver() appends the file name directly.
  TracerWindow()
      : tool(iniFileAt((oSettings.TracerPath = dataPath("ComPortServerTracer") + "/") + "ComportServer.ini")) {
    QDir().mkpath(oSettings.TracerPath);
    tool.write("GLOBAL", "DeviceName", "Tracer LT 900");
    // The flag starts as ready, as if left from an earlier fetch, so a window that did not reset
    // it would read at its first poll.
    tool.write("GLOBAL", "DataReceived", "1");
  }

  Screen openOrder(Pair pair = Pair::First) {
    return open(windows::xtracer,
                {.lf_nr = 100001, .pair = pair, .r_pd = 31.5_dec, .l_pd = 32_dec, .r_fth = "22.5", .l_fth = "21"});
  }
  /// The tool writes the trace and then replaces the flag.
  void deliver(const QByteArray& trace) {
    // The data must be whole before the flag turns to 1, since the window reads at the next poll
    // after that.
    writeFileWhole(oSettings.TracerPath + "comportserver.dat", trace);
    tool.write("GLOBAL", "DataReceived", "1");
  }
  static void tick(const Screen& screen) {
    // Firing the signal by hand spares the one-second wait. The check for an active timer keeps a
    // stopped one from polling, as in real use.
    auto* timer = screen.widget()->findChild<QTimer*>("TimerTracerStart");
    if (timer->isActive()) QMetaObject::invokeMethod(timer, "timeout");
  }
  static const optics::Canvas::Mark& mark(const Screen& screen, const QString& name) {
    return *screen.get<optics::Canvas>("Shape1").find(name);
  }
  static double centre(const Screen& screen) { return screen.get<optics::Canvas>("Shape1").width() / 2.0; }

  // Four radii per lens in hundredths of a millimetre: 2500 is 25 mm, and two opposite radii make
  // a box of 50 by 50 mm.
  const QByteArray diamond =
      "TRCFMT=1;4;E;R;F\r\n2500250025002500\r\nTRCFMT=1;4;E;L;F\r\n2500250025002500\r\nDBL=18\r\n";
  IniFile tool;
};

TEST_F(TracerWindow, DrawsTheTraceWhenTheToolSignalsAndPlacesTheMarks) {
  const auto stored = session.rows<Fsgdaten>().all();
  deliver(diamond);
  Screen screen = openOrder();
  // No fetch has been started, so the timer is idle and this tick does nothing, although flag and
  // file are there.
  tick(screen);
  EXPECT_FALSE(mark(screen, "shpMain").visible) << "a file of an earlier fetch is not read";
  EXPECT_FALSE(screen.isEnabled("Check3"));

  screen.click("Command1");
  EXPECT_EQ(screen.text("Command1").trimmed(), "warte auf Daten,..");
  EXPECT_EQ(screen.text("lblDeviceName"), "Tracer LT 900");
  // Starting the fetch resets the flag, so the tick that follows finds nothing ready.
  EXPECT_EQ(tool.value("GLOBAL", "DataReceived"), "0");
  tick(screen);
  EXPECT_FALSE(mark(screen, "shpMain2").visible);

  deliver(diamond);
  tick(screen);
  EXPECT_EQ(screen.text("Command1").trimmed(), "Tracer-Daten");
  EXPECT_TRUE(mark(screen, "shpMain").visible);
  EXPECT_TRUE(mark(screen, "shpMain2").visible);
  EXPECT_EQ(screen.text("txtBoxBreite"), "50,00");
  EXPECT_EQ(screen.text("txtBoxHohe"), "50,00");
  EXPECT_EQ(screen.text("spAzG"), "18,00");
  // Box width 50 plus the 18 between the lenses.
  EXPECT_EQ(screen.text("txtFsgPD"), "68,0");
  EXPECT_EQ(screen.text("Label14"), "4");
  // Half the distance between the lenses: 18 * 5.25 / 2 = 47.25.
  EXPECT_DOUBLE_EQ(mark(screen, "Shape4").rect.left(), centre(screen) + 47.25);
  EXPECT_DOUBLE_EQ(mark(screen, "shpMain2").rect.width(), 262.5);

  screen.type("spPDR", "32");
  screen.type("spEHR", "24");
  // The right PD from the middle: 32 * 5.25 = 168. The height of 24 lies 1 mm below the middle of
  // a 50 mm box, hence -1,0.
  EXPECT_DOUBLE_EQ(mark(screen, "shpLabel007").rect.center().x(), centre(screen) + 168);
  EXPECT_EQ(screen.text("Text2"), "-1,0");
  screen.click("Check1");
  screen.choose("Optiongroup1", "80");
  EXPECT_TRUE(mark(screen, "shpLabel010").visible);
  EXPECT_DOUBLE_EQ(mark(screen, "shpLabel010").rect.width(), 420);
  screen.click("Check2");
  EXPECT_EQ(screen.text("Spinner1"), "17,0");
  EXPECT_EQ(screen.text("Spinner4"), "3,0");
  EXPECT_TRUE(mark(screen, "shpLabel012").visible);
  screen.picture("tracer_marks");

  // Mirrored, the right lens stands on the left, and its cross with it.
  const double rightLetter = mark(screen, "Label15").rect.center().x();
  screen.click("Check3");
  EXPECT_LT(mark(screen, "Label15").rect.center().x(), centre(screen));
  EXPECT_GT(rightLetter, centre(screen));
  EXPECT_DOUBLE_EQ(mark(screen, "shpLabel005").rect.center().x(), centre(screen) - 168);
  EXPECT_EQ(screen.text("Text2"), "-1,0");
  EXPECT_EQ(screen.text("Label17") + screen.text("Label18"), "RL");

  screen.type("spAzG", "20");
  EXPECT_DOUBLE_EQ(mark(screen, "Shape4").rect.left(), centre(screen) + 52.5);
  screen.click("Command5");
  screen.click("Command5");
  screen.click("Command5");
  // Three steps of 0.5 mm add 1.5 mm, which is 7.875 on the canvas.
  EXPECT_EQ(screen.text("txtBoxBreite"), "51,50");
  EXPECT_DOUBLE_EQ(mark(screen, "shpMain").rect.width(), 262.5 + 7.875);

  screen.click("Command9");
  EXPECT_FALSE(mark(screen, "Shape3").visible);
  EXPECT_FALSE(mark(screen, "shpLabel025").visible);
  // The crosses are not dimensions and stay while the labels are off.
  EXPECT_TRUE(mark(screen, "shpLabel007").visible);
  screen.click("Command9");
  EXPECT_TRUE(mark(screen, "shpLabel025").visible);
  screen.close();
  EXPECT_EQ(session.rows<Fsgdaten>().all().size(), stored.size());
  EXPECT_EQ(session.rows<Fsgdaten>().first().value()[Fsgdaten::fsgkbreite], 0);
}

TEST_F(TracerWindow, ShowsThePairsFrameRecordOrTheOrdersValues) {
  Screen first = openOrder(Pair::First);
  EXPECT_EQ(first.text("txtBoxBreite"), "52,30") << "the frame's width stands in for a missing box";
  EXPECT_EQ(first.text("spAzG"), "18,00");
  first.close();
  Screen second = openOrder(Pair::Second);
  EXPECT_EQ(second.text("txtBoxBreite"), "54,50");
  EXPECT_EQ(second.text("txtFsgBreite"), "54,00");
  second.close();

  session.rows<Fsgdaten>(Fsgdaten::lf_nr == 100001).remove();
  Screen none = openOrder();
  EXPECT_EQ(none.text("txtBoxBreite"), "0,00");
  EXPECT_EQ(none.text("spEHR"), "22,5");
  EXPECT_EQ(none.text("txtPDGes"), "63,5");
  // Typing a PD before a trace is drawn must pass without a message: there are no marks to move
  // yet.
  none.type("spPDR", "30");
  EXPECT_EQ(user.told(), "");
}

TEST_F(TracerWindow, EachLensKeepsItsCountAndItsOwnHeightWhenMirrored) {
  Screen screen = openOrder();
  screen.click("Command1");
  // The left lens has eight radii of 20 mm, so its box is 40 mm high. The same height of 24 then
  // gives 24 - 20 = 4 on the left and 24 - 25 = -1 on the right.
  deliver("TRCFMT=1;4;E;R;F\r\n2500250025002500\r\nTRCFMT=1;8;E;L;F\r\n20002000200020002000200020002000\r\n");
  tick(screen);
  EXPECT_EQ(screen.text("Label14"), "4 / 8");
  screen.type("spEHR", "24");
  screen.type("spEHL", "24");
  EXPECT_EQ(screen.text("Text2") + " " + screen.text("Text4"), "-1,0 4,0");
  screen.click("Check3");
  EXPECT_EQ(mark(screen, "shpMain").points.size(), 4);
  EXPECT_EQ(mark(screen, "shpMain2").points.size(), 8);
  EXPECT_EQ(screen.text("Text2") + " " + screen.text("Text4"), "-1,0 4,0");
}

TEST_F(TracerWindow, TellsAnAbortAMissingToolAndABadFile) {
  Screen screen = openOrder();
  screen.click("Command1");
  screen.click("Command2");
  EXPECT_EQ(screen.text("Command1").trimmed(), "Tracer-Daten");
  // The abort is only reported at the next poll, not by the button itself.
  tick(screen);
  EXPECT_EQ(user.told(), "Benutzerabbruch");
  EXPECT_FALSE(mark(screen, "shpMain").visible);
  // When the tool answers in the second of the abort, the trace is drawn all the same.
  screen.click("Command1");
  screen.click("Command2");
  deliver(diamond);
  tick(screen);
  EXPECT_EQ(user.told(), "Benutzerabbruch");
  EXPECT_TRUE(mark(screen, "shpMain").visible);

  screen.click("Command1");
  deliver("TRCFMT=1;4;E;R;F\r\n2500250025002500\r\n");
  tick(screen);
  EXPECT_EQ(user.told(),
            "Die Tracer-Daten enthalten nicht beide Gläser: der Satz „TRCFMT“ des linken Glases fehlt.\nDie "
            "bisherige Zeichnung bleibt stehen.");
  EXPECT_TRUE(mark(screen, "shpMain").visible);
  EXPECT_EQ(screen.text("txtBoxBreite"), "50,00");
  // A trace whose last radii are still being written leaves the drawing, and its measures, as they were.
  screen.click("Command1");
  deliver("TRCFMT=1;4;E;R;F\r\n2500250025002500\r\nTRCFMT=1;4;E;L;F\r\n250025");
  tick(screen);
  EXPECT_THAT(user.told(), HasText("linkes Glas, Radius 2 von 4 fehlt."));
  EXPECT_EQ(screen.text("txtBoxBreite"), "50,00");

  tool.write("GLOBAL", "DeviceName", "");
  screen.click("Command1");
  EXPECT_EQ(screen.text("lblDeviceName"), "Kein Tracer eingestellt!");
  QFile::remove(tool.path());
  screen.click("Command1");
  EXPECT_EQ(user.told(), "Kein Tracer-Daemon vorhanden!");
  // A missing tool leaves the label alone, so the text of the attempt before still stands.
  EXPECT_EQ(screen.text("lblDeviceName"), "Kein Tracer eingestellt!");
}

}  // namespace
}  // namespace devices
