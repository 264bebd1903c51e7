#include "core/files.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/tables/orders/auftrag.h"
#include "driver/window_test.h"
#include "frame/contracts/frame.h"
#include "frame/contracts/launcher.h"

namespace {

constexpr qint64 huber = 100001;
constexpr qint64 shownOrder = 100009;

/// A Humphrey record with the right eye's values; the left eye is always the same.
QByteArray humphrey(const char* sphere, const char* axis) {
  const QByteArray right = QByteArray("RIGHT").leftJustified(17, ' ') + QByteArray(sphere).leftJustified(18, ' ') +
                           QByteArray("-0.50").leftJustified(7, ' ') + axis;
  const QByteArray left = QByteArray("LEFT").leftJustified(17, ' ') + QByteArray("+1.00").leftJustified(18, ' ') +
                          QByteArray("-0.25").leftJustified(7, ' ') + "10";
  return "\x81!LA 360 SEQ\r\n" + right + "\r\n" + left + "\r\n\x04";
}

/// The desktop on Huber's open spectacle order, in edit mode.
class DeviceImportWalk : public WindowTest {
 protected:
  DeviceImportWalk() {
    oSettings.store(&Settings::CustomerId, int(huber));
    open(windows::launcher).within("startbutton").click("Kundenverwaltung");
    desk = window("desktop");
    desk.click("cmdaufedit");
  }
  Row<Auftrag> stored(qint64 lf_nr = shownOrder) { return session.find<Auftrag>(Auftrag::lf_nr == lf_nr).value(); }
  void fromOrderMenu(const QStringList& path) {
    user.willChoose(path);
    desk.click("cmdorder");
  }

  Screen desk;
};

TEST_F(DeviceImportWalk, TheLensmeterGivesItsLastRecordIntoTheChosenPair) {
  const QString capture = dataPath("lensmeter.txt");
  const QByteArray last = humphrey("-2.25", "179.6");
  writeFileWhole(capture, humphrey("+1.00", "10") + humphrey("+2.00", "20") + last);
  oSettings.BrechSystem = "HUMPHREY LA 360";
  oSettings.BrechPath = capture;
  user.inDialog("dptpreview", [](Screen preview) {
    preview.picture("dptpreview");
    EXPECT_EQ(preview.text("lnR_sph"), "-2,25");
    EXPECT_EQ(preview.text("TxtR_ax2"), "179,60");
    preview.type("txtR_sph", "-2,50");
    preview.click("übernehmen");
  });
  fromOrderMenu({"Scheitelbrechwertmesser einlesen"});
  EXPECT_EQ(readFile(capture), last);
  const Row<Auftrag> order = stored();
  EXPECT_EQ(order[Auftrag::r_sph], -2.5_dec);
  EXPECT_EQ(order[Auftrag::r_cyl], -0.5_dec);
  EXPECT_EQ(order[Auftrag::r_ax], 179);
  EXPECT_EQ(order[Auftrag::l_sph], 1);
  EXPECT_EQ(order[Auftrag::r_pd], 31.5_dec);
  EXPECT_EQ(order[Auftrag::r2_sph], 0);
  EXPECT_EQ(desk.within("pageAuftrag").text("r_sph"), "-2,50");

  user.inDialog("dptpreview", [](Screen preview) { preview.click("Abbrechen"); });
  fromOrderMenu({"Scheitelbrechwertmesser einlesen"});
  EXPECT_EQ(stored()[Auftrag::r_sph], -2.5_dec);
}

TEST_F(DeviceImportWalk, WithoutACaptureFileNothingIsRead) {
  oSettings.BrechSystem = "HUMPHREY LA 360";
  oSettings.BrechPath = dataPath("missing.txt");
  fromOrderMenu({"Scheitelbrechwertmesser einlesen"});
  EXPECT_THAT(user.told(), HasText("Es liegen keine Messwerte des Scheitelbrechwertmessers"));
  EXPECT_EQ(stored()[Auftrag::r_sph], 1.5_dec);
}

TEST_F(DeviceImportWalk, AnEarlierOrderBringsBothPairsAndTheShownOrderStays) {
  const Row<Auftrag> earlier = stored(100001);
  user.inDialog("dptpreview", [](Screen preview) {
    EXPECT_EQ(preview.text("TxtR_sph2"), "3,50");
    EXPECT_EQ(preview.text("txtVisbin2"), "1,00");
    preview.choose("optPaare", "beide Brillen");
    preview.click("übernehmen");
  });
  user.willChoose({EXISTORDER_LOC, formatDate(earlier[Auftrag::datum])});
  desk.click("Import");
  const Row<Auftrag> order = stored();
  EXPECT_EQ(order[Auftrag::r_sph], 1.25_dec);
  EXPECT_EQ(order[Auftrag::r2_sph], 3.5_dec);
  EXPECT_EQ(order[Auftrag::l2_ax], 85);
  EXPECT_EQ(order[Auftrag::fer_naeh2], "Nähe");
  EXPECT_EQ(order[Auftrag::visus2], 1);
  EXPECT_THAT(desk.text("lblStinfo"), HasText("100009"));
}

}  // namespace
