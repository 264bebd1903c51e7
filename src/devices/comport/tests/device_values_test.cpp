/*
 * Tests the selection of order fields on its own and then the device value window with a real file
 * in the data folder. The window tests follow the user's order: open, read, take over. They
 * rewrite or remove the file between reads to see what stays in the boxes and whether the
 * take-over button is enabled. The idle watch is driven by firing its timer by hand, so no test
 * waits for real seconds.
 */
#include <QTimer>

#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "devices/comport/rules/device_value_take_over.h"
#include "driver/window_test.h"
#include "frame/contracts/devices.h"

namespace devices {
namespace {

// A keyword missing from the file counts as 0, so the left cylinder and axis are still written as
// 0, whereas the missing right addition drops out. 179.6 becomes the whole axis 180. The PD and
// the corneal radius have no order field here and must not appear.
TEST(DeviceValueTakeOver, RoundsThePrescriptionAndLeavesAZeroAdditionOut) {
  ComPortValues values;
  values.numbers = {{"RSPH", Decimal::parse(u"-1.254").value()},
                    {"RCYL", -0.5_dec},
                    {"RAXS", 179.6_dec},
                    {"LSPH", 0.75_dec},
                    {"LADD", 2.25_dec},
                    {"RPD", 32_dec},
                    {"KERRR1", 7.8_dec}};
  const std::vector<std::pair<QString, Value>> expected{{"auftrag.r_sph", -1.25_dec}, {"auftrag.r_cyl", -0.5_dec},
                                                        {"auftrag.r_ax", 180},        {"auftrag.l_sph", 0.75_dec},
                                                        {"auftrag.l_cyl", 0_dec},     {"auftrag.l_ax", 0},
                                                        {"auftrag.l_add", 2.25_dec}};
  EXPECT_EQ(prescriptionFields(values), expected);
}

class ComPortValueWindow : public WindowTest {
 protected:
  ComPortValueWindow() {
    oSettings.ComPortDataPath = dataPath("comport") + "/";
    QDir().mkpath(oSettings.ComPortDataPath);
    // "rsph" is in small letters on purpose: keywords are to be recognised in either letter case.
    writeFileWhole(oSettings.ComPortDataPath + "LM600.DAT",
                   "DEVICE      NIDEK LM-600P\r\n"
                   "SERIALNUMBER 4711\r\n"
                   "rsph         -1.25\r\n"
                   "RCYL         -0.50\r\n"
                   "RAXS          175\r\n"
                   "RADD          2.25\r\n"
                   "RPSMI         1.50\r\n"
                   "KERLR2        7.85\r\n");
  }
  Screen values() { return open(windows::ximport, {1, "LM600.DAT"}); }
  /// One look of the idle watch, as its timer makes it every three seconds.
  static void look(const Screen& window, int times = 1) {
    // The timer is found by its object name, so renaming it in the window breaks these tests. The
    // loop stops once the window has closed.
    auto* timer = window.widget()->findChild<QTimer*>("tmridle");
    for (int time = 0; time < times && window.isOpen(); ++time) QMetaObject::invokeMethod(timer, "timeout");
  }
};

TEST_F(ComPortValueWindow, ReadsOnlyWhenAskedAndTakesOverOnlyWhatWasReadOrTyped) {
  const Screen window = values();
  EXPECT_EQ(window.text("lbldevice"), "LM600.DAT");
  EXPECT_EQ(window.text("rsph"), "");
  EXPECT_FALSE(window.isEnabled("cmdtakeover"));

  window.click("cmdread");
  EXPECT_EQ(window.text("lbldevice"), "NIDEK LM-600P");
  EXPECT_EQ(window.text("rsph"), "-1,25");
  EXPECT_EQ(window.text("raxs"), "175");
  EXPECT_EQ(window.text("rpsmi"), "1,50");
  EXPECT_EQ(window.text("kerlr2"), "7,85");
  EXPECT_TRUE(window.isEnabled("cmdtakeover"));

  // Without a spectacle order on the desktop there is nothing to take the values.
  window.click("cmdtakeover");
  EXPECT_THAT(user.told(), HasText("in einen Brillenauftrag übernommen"));

  // The delete button only says so: the server replaces the file with its next transmission.
  window.click("cmddelete");
  EXPECT_EQ(user.told(), "löschen");
  EXPECT_TRUE(QFile::exists(oSettings.ComPortDataPath + "LM600.DAT"));

  // With the file gone, the window reports it and returns before clearing the boxes, which is why
  // "-1,25" is still there afterwards.
  QFile::remove(oSettings.ComPortDataPath + "LM600.DAT");
  window.click("cmdread");
  EXPECT_EQ(user.told(), "Die Datei LM600.DAT des COM-Port-Servers ist nicht mehr vorhanden.");
  EXPECT_EQ(window.text("rsph"), "-1,25");

  // A second window that has read nothing: typing into one box is enough to enable the take-over.
  const Screen typed = open(windows::ximport, {2, "LM600.DAT"});
  typed.type("lsph", "0,75");
  EXPECT_TRUE(typed.isEnabled("cmdtakeover"));
}

TEST_F(ComPortValueWindow, AFileWithoutValuesClearsTheBoxesAndOffersNothingToTakeOver) {
  const Screen window = values();
  window.click("cmdread");
  EXPECT_EQ(window.text("rsph"), "-1,25");
  // The server has begun the next transmission: the keywords are there, their values are not yet.
  writeFileWhole(oSettings.ComPortDataPath + "LM600.DAT", "DEVICE      NIDEK LM-600P\r\nSERIALNUMBER 4711\r\n");
  // The file exists this time, so the boxes are cleared before its content is refused, and the old
  // values must be gone.
  window.click("cmdread");
  EXPECT_EQ(user.told(),
            "Die Datei LM600.DAT wurde nicht übernommen: sie enthält keine Gerätewerte. Es wurde nichts geändert.");
  EXPECT_EQ(window.text("rsph"), "");
  EXPECT_EQ(window.text("kerlr2"), "");
  EXPECT_FALSE(window.isEnabled("cmdtakeover"));

  writeFileWhole(oSettings.ComPortDataPath + "LM600.DAT", "RSPH        -0.75\r\nRCYL        x\r\n");
  window.click("cmdread");
  EXPECT_THAT(user.told(), HasText("Zeile 2, Feld „RCYL“: ist keine Zahl („x“)"));
  EXPECT_EQ(window.text("rsph"), "");
  EXPECT_FALSE(window.isEnabled("cmdtakeover"));

  writeFileWhole(oSettings.ComPortDataPath + "LM600.DAT", "LSPH        +0.50\r\n");
  window.click("cmdread");
  EXPECT_EQ(window.text("lsph"), "+0,50");
  EXPECT_EQ(window.text("rsph"), "") << "nothing of the earlier read stays";
  EXPECT_TRUE(window.isEnabled("cmdtakeover"));
}

TEST_F(ComPortValueWindow, ClosesAfterFifteenSecondsWithoutMouseOrKey) {
  const Screen window = values();
  // Four looks stay one short of the five that close the window. The key then sets the count back
  // to 0, so four more still leave it open and the next one closes it: 5 looks of 3 seconds are
  // the 15 seconds. Without the reset the window would already close at the first look of the
  // second round.
  look(window, 4);
  window.type("rsph", "-2");
  look(window, 4);
  ASSERT_TRUE(window.isOpen());
  look(window);
  EXPECT_FALSE(window.isOpen());
  EXPECT_EQ(user.told(), "zu lange still ich gehe zur ruhe");
}

}  // namespace
}  // namespace devices
