/*
 * Follows a measurement from its entry to the lens order in one long walk. A doctor added through
 * the main menu is picked as refractionist, the measured values go into a new order, and the order
 * row must hold them converted. The steps build on one another: the doctor has to be saved before
 * the list can offer the name, and the order has to exist before the values are handed over.
 */
#include "core/settings.h"
#include "data/tables/optics/prtrefday.h"
#include "data/tables/suppliers/ordered_lens_fields.h"
#include "driver/window_test.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/frame.h"

namespace {

using Prescription = WindowTest;

TEST_F(Prescription, OfANewDoctorReachesTheLensOrder) {
  oSettings.store(&Settings::Cylinder, 2);
  const Screen main = open(windows::launcher);
  user.willChoose({"Ärzte"});
  main.click("cmdMenu");
  const Screen doctors = window("doctor");
  doctors.click("neu");
  doctors.type("dc_name", "Aigner");
  doctors.click("speichern und zurück");

  const Screen desktop = open(windows::desktop, {100020});
  const qint64 order = oDesktop()->newOrder(OrderKind::Spectacles).lf_nr;
  settle();
  desktop.click("Messungen");
  const Screen measurements = window("prtrefraktion");
  measurements.click("neu");
  measurements.type("r_sph", "-1,75");
  measurements.type("r_cyl", "0,5");
  measurements.type("r_ax", "180");
  measurements.rightClick("comborefraktionist");
  measurements.choose("lstTeil01", "Aigner");
  measurements.doubleClick("lstTeil01");
  user.inDialog("prisma", [](Screen prisms) {
    prisms.type("r2_pris", "1");
    prisms.click("speichern");
  });
  measurements.click("Prismen");
  user.inDialog("dioptrienview", [](Screen view) { view.click("übernehmen"); });
  measurements.click("in Auftrag");
  EXPECT_EQ(session.find<Prtrefday>(Prtrefday::lf_nr == order).value()[Prtrefday::refraktion], "Aigner");

  user.inDialog("glaservorgab", [](Screen presets) { presets.click("Weiter"); });
  user.inDialog("glaeser", [](Screen lenses) {
    lenses.choose("rglasbez", "Alpin 1.6");
    lenses.click("speichern");
  });
  desktop.within("pageAuftrag").click("cmdGlaeser1");
  const Row<Bestell> line = session.find<Bestell>(Bestell::lf_nr == order && Bestell::kd_nr == 100020).value();
  const OrderedLensFields& lens = orderedLensFields(Side::Right);
  // The plus cylinder entered arrives as a minus cylinder: sphere -1,75 + 0,50 = -1,25, cylinder
  // 0,50 becomes -0,50, and the axis turns by 90 degrees from 180 to 90.
  EXPECT_EQ(std::tuple(line[lens.sphere], line[lens.cylinder], line[lens.axis]), std::tuple(-1.25_dec, -0.5_dec, 90));
  EXPECT_EQ(std::tuple(line[lens.verticalPrism], line[lens.verticalBase]), std::tuple(1, 90));
}

}  // namespace
