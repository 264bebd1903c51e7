/*
 * Creates a spectacle order from an earlier one with its dioptres, then compares the stored rows
 * of both: the eye values must match, while frames, lenses and the surcharge checked here stay
 * empty.
 */
#include "data/tables/orders/aufpreis.h"
#include "data/tables/orders/spectacle_fields.h"
#include "driver/window_test.h"
#include "frame/contracts/desktop.h"

namespace {

using NewSpectacleOrder = WindowTest;

TEST_F(NewSpectacleOrder, WithDioptresTakesThoseOfBothPairsAndNoGoods) {
  const OrderRef earlier{OrderKind::Spectacles, 100001};
  const Screen desktop = open(windows::desktop, {earlier.lf_nr, earlier});
  user.willChoose({"Brille", "mit Dioptrien"});
  desktop.click("cmdNew");
  const OrderRef added = oDesktop()->shownOrder();
  // If the desktop still showed the earlier order, its row would be compared with itself and every
  // copy check would pass.
  ASSERT_NE(added, earlier);

  const auto stored = [&](OrderRef order) { return session.find<Auftrag>(Auftrag::lf_nr == order.lf_nr).value(); };
  const Row<Auftrag> before = stored(earlier), after = stored(added);
  // A value other than zero makes sure that the comparison does not merely match empty fields.
  ASSERT_FALSE(before[Auftrag::r2_sph].isZero());
  for (const EyeFields& eye : allEyeFields) {
    SCOPED_TRACE(eye.sphere.name);
    EXPECT_EQ(after[eye.sphere], before[eye.sphere]);
    EXPECT_EQ(after[eye.cylinder], before[eye.cylinder]);
    EXPECT_EQ(after[eye.axis], before[eye.axis]);
    EXPECT_EQ(after[eye.pd], before[eye.pd]);
  }
  // The joined text is empty only if all three fields are.
  EXPECT_EQ(after[Auftrag::fassg_1] + after[Auftrag::fassg_2] + after[Auftrag::glaser_2], "");
  EXPECT_EQ(session.find<Aufpreis>(Aufpreis::lf_nr == added.lf_nr).value()[Aufpreis::pr_f2], 0);
}

}  // namespace
