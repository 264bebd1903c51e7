/*
 * Takes a refraction from the measurement window into an order and checks the conversions on the
 * way, then what happens to an open measurement when the customer changes, and prisms entered from
 * the order itself. Each test opens its own desktop with show(), and the steps inside a dialog are
 * queued before the click that opens it.
 */
#include "core/settings.h"
#include "data/tables/optics/prtrefday.h"
#include "desktop/shell/tests/desktop_test.h"

namespace desktop {
namespace {

using DesktopRefractions = ShellTest;

TEST_F(DesktopRefractions, GoFromTheMeasurementIntoTheOrder) {
  oSettings.store(&Settings::Cylinder, 2);
  show(huber, openSpectacles);
  screen.page("Refraktion");
  screen.click("Messungen");
  const Screen measurements = window("prtrefraktion");
  measurements.click("neu");
  measurements.type("r_sph", "-1,75");
  measurements.type("r_cyl", "0,5");
  measurements.type("r_ax", "180");
  measurements.type("r_add", "2");
  user.inDialog("prisma", [](Screen prisms) {
    prisms.type("r_pris", "2");
    prisms.type("r2_pris", "1");
    prisms.click("speichern");
  });
  measurements.click("Prismen");
  measurements.page("Winkelsehen");
  // Prisms of 2 and 1 at right angles: the root of 5 is 2,24, and the arc tangent of 1/2 is about
  // 27 degrees.
  EXPECT_EQ(measurements.text("lblPrismaR"), "2,24 cm/m bei 27°");
  measurements.picture("angle-vision");

  user.inDialog("dioptrienview", [](Screen view) {
    view.choose("combofer_naeh1", "Gleitsicht");
    view.tick("chkBrille2");
    view.choose("combofer_naeh2", "Nähe");
    view.picture("take-over");
    view.click("übernehmen");
  });
  measurements.click("in Auftrag");
  const Row<Auftrag> order = stored<Auftrag>(openSpectacles);
  // The order gets the other notation: -1,75 + 0,5 = -1,25, cylinder -0,5, axis 180 turned to 90.
  EXPECT_EQ(std::tuple(order[Auftrag::r_sph], order[Auftrag::r_cyl], order[Auftrag::r_ax], order[Auftrag::l_add]),
            std::tuple(-1.25_dec, -0.5_dec, 90, 2));
  EXPECT_EQ(std::tuple(order[Auftrag::r2_pris], order[Auftrag::res_rax], order[Auftrag::prisdez]),
            std::tuple(1, 27, "Prisma"));
  // The near pair has the addition worked into its sphere, -1,25 + 2 = 0,75, so its own addition
  // is 0.
  EXPECT_EQ(std::tuple(order[Auftrag::r2_sph], order[Auftrag::r2_add], order[Auftrag::fer_naeh2]),
            std::tuple(0.75_dec, 0, "Nähe"));
  EXPECT_FALSE(desk().editsOrder());

  screen.page("Refraktion");
  EXPECT_THAT(screen.grid("contrefliste1").column("rechts").first().simplified(), HasText("1,25 −0,50 90"));
  // Only the order is converted; the measurement keeps the cylinder as typed.
  EXPECT_EQ(session.rows<Prtrefday>(Prtrefday::lf_nr == openSpectacles.lf_nr).last().value()[Prtrefday::r_cyl],
            0.5_dec);
  screen.picture("desktop-refractions");
}

TEST_F(DesktopRefractions, AreSavedAndClosedWhenAnotherCustomerIsShown) {
  show(withoutOrders);
  screen.click("Messungen");
  const Screen measurements = window("prtrefraktion");
  measurements.click("neu");
  measurements.type("l_sph", "3");
  // Nothing was saved by hand, so the 3 found below is there because of this seek.
  desk().navigation.seek(huber);
  EXPECT_FALSE(measurements.isOpen());
  EXPECT_EQ(session.rows<Prtrefday>(Prtrefday::kd_nr == withoutOrders).max(Prtrefday::l_sph), 3);
}

TEST_F(DesktopRefractions, PrismsAreSavedWithTheOrder) {
  show(huber, openSpectacles);
  user.inDialog("prisma", [](Screen prisms) {
    prisms.choose("optPrismaDez", "Prisma");
    prisms.type("l2_pris", "2");
    prisms.click("speichern");
  });
  screen.click("cmdPrisma1");
  // With only the second prism entered, the resultant points straight along it, at 90 degrees.
  EXPECT_EQ(stored<Auftrag>(openSpectacles)[Auftrag::res_lax], 90);
}

}  // namespace
}  // namespace desktop
