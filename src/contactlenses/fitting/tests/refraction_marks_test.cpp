/*
 * Checks that a stored refraction sets only the marks its own fields call for, and that an empty
 * refraction number gives no pressure mark.
 */
#include "contactlenses/fitting/rules/refraction_marks.h"

#include "data/tables/optics/prtrefday.h"
#include "shop/test_shop.h"

namespace contactlenses {
namespace {

using R = Prtrefday;
using RefractionMarksOf = ShopTest;

TEST_F(RefractionMarksOf, EachButtonIsMarkedByItsOwnMeasurement) {
  // Each call inserts a row of its own and asks for the marks by the number of that row, so one
  // case never sees the values of another.
  const auto marks = [&](Row<R> entry) {
    entry.set(R::kd_nr, 100001);
    return refractionMarks(session, session.insert(entry)[R::refday_nr]);
  };
  const RefractionMarks none = marks(Row<R>{});
  EXPECT_FALSE(none.angleVision || none.pressure || none.findings);
  const RefractionMarks prism = marks(Row<R>{R::prisdez.to(2)});
  EXPECT_TRUE(prism.angleVision);
  EXPECT_FALSE(prism.pressure || prism.findings);
  const RefractionMarks pressure = marks(Row<R>{R::druckmess.to("Luftstoß")});
  EXPECT_TRUE(pressure.pressure);
  EXPECT_FALSE(pressure.angleVision || pressure.findings);
  EXPECT_TRUE(marks(Row<R>{R::l_kammer.to("tief")}).findings) << "The left eye's last finding counts too.";
  EXPECT_FALSE(refractionMarks(session, "").pressure);
}

}  // namespace
}  // namespace contactlenses
