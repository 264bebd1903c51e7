#include <QFile>

#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/optics/prtrefday.h"
#include "driver/window_test.h"
#include "frame/contracts/optics.h"

namespace {

constexpr qint64 huber = 100001;

/// The refraction window of a workstation with an APH 550 on its COM-port server.
class PhoropterWalk : public WindowTest {
 protected:
  PhoropterWalk() {
    oSettings.PhorSystem = "APH550";
    oSettings.PhorUrl = dataPath("phoropter") + "/";
    oSettings.PhorPath = oSettings.PhorUrl;
    QDir().mkpath(oSettings.PhorUrl);
  }
};

TEST_F(PhoropterWalk, SendsAnEntryAndImportsTheResultAsANewOne) {
  Screen window = open(windows::prtrefraktion, {huber});
  window.click("neu");
  window.type("r_sph", "-1,25");
  user.willChoose({});
  window.click("Senden");
  EXPECT_EQ(user.lastMenu(), QStringList({"APH550 objektiv", "APH550 subjektiv"}));
  user.willChoose({"APH550 subjektiv"});
  window.click("Senden");
  EXPECT_EQ(user.told(), "Daten wurden an Phoropter APH 550 übergeben");
  QFile handshake{oSettings.PhorPath + "InterfaceControl.ini"};
  ASSERT_TRUE(handshake.open(QIODevice::ReadOnly));
  EXPECT_TRUE(handshake.readAll().contains("R_SPH=- 1.25"));

  QFile capture{oSettings.PhorUrl + "comdata.dat"};
  ASSERT_TRUE(capture.open(QIODevice::WriteOnly));
  capture.write("#PR I 2.00 U  1.50\r\n");
  capture.close();
  user.willChoose({"Phoropter"});
  window.click("Import");
  EXPECT_EQ(user.told(), "");
  const auto entry = session.rows<Prtrefday>(Prtrefday::kd_nr == huber && Prtrefday::refmit == "Phoropter").last();
  ASSERT_TRUE(entry);
  EXPECT_EQ((*entry)[Prtrefday::refart], "Subjektive Refraktion");
  EXPECT_EQ((*entry)[Prtrefday::r_bas], "IN");
  EXPECT_EQ((*entry)[Prtrefday::r_pris], 2);
  EXPECT_EQ((*entry)[Prtrefday::r2_bas], "OB");
  EXPECT_EQ((*entry)[Prtrefday::r2_pris], 1.5_dec);
}

}  // namespace
