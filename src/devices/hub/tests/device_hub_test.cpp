#include "data/tables/orders/auftrag.h"
#include "driver/window_test.h"
#include "frame/contracts/devices.h"

namespace devices {
namespace {

constexpr OrderRef shownOrder{OrderKind::Spectacles, 100009};

class DeviceHub : public WindowTest {
 protected:
  DeviceHub() { session.fileselect<Auftrag>().newseek(Auftrag::by_lf_nr, shownOrder.lf_nr); }
  void read(windows::DeviceImport request) {
    request.session = &session;
    request.target = shownOrder;
    DoForm(windows::interfacestart, request);
  }
  /// What the caller's cursor holds, pending until the caller saves.
  Row<Auftrag> stored() { return session.fileselect<Auftrag>().row(); }
};

TEST_F(DeviceHub, AStoredRefractionComesThroughThePreview) {
  user.inDialog("dptpreview", [](Screen preview) {
    EXPECT_EQ(preview.text("txtR_sph"), "1,25");
    preview.choose("optVariante1", "Nahwerte (Sphäre + Addition)");
    preview.click("übernehmen");
  });
  read({.system = "REFPROTOKOL", .refday_nr = "1"});
  EXPECT_EQ(stored()[Auftrag::r_sph], 3.5_dec);
  EXPECT_EQ(stored()[Auftrag::r_add], 0);
  EXPECT_EQ(stored()[Auftrag::fer_naeh], "Ferne");

  read({.system = "REFPROTOKOL", .refday_nr = "no such entry"});
  EXPECT_EQ(user.told(), "");
}

TEST_F(DeviceHub, DevicesThatAreNotConnectedReadNothing) {
  read({.system = "PACHYMETER"});
  EXPECT_THAT(user.told(), HasText("Das Gerät PACHYMETER ist an diesem Arbeitsplatz noch nicht angeschlossen"));
  read({.system = "CAMERA"});
  EXPECT_EQ(user.told(), "");
  EXPECT_EQ(stored()[Auftrag::r_sph], 1.5_dec);
}

}  // namespace
}  // namespace devices
