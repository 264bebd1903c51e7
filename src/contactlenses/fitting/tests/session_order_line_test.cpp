/*
 * Checks that a session side has one open order line at a time, which a repeated transfer
 * replaces, while a line already sent is kept and gets a second one beside it.
 */
#include "contactlenses/fitting/rules/session_order_line.h"

#include "core/clock.h"
#include "data/tables/suppliers/cfax.h"
#include "shop/test_shop.h"

namespace contactlenses {
namespace {

using SessionOrderLine = ShopTest;

TEST_F(SessionOrderLine, ReplacesOnlyTheSidesUnsentLine) {
  Row<Prtanpday> source = *session.find<Prtanpday>(Prtanpday::anpday_nr == "1");
  // The supplier's lines are cleared first, because the counts below include every line of this
  // supplier.
  session.rows<Cfax>(Cfax::lf_nr == 1000001).remove();
  // Zero pieces in the session still have to order one lens, as the check of stk shows.
  source.set(Prtanpday::stk_r, 0).set(Prtanpday::anpxbem, "bitte markieren").set(Prtanpday::exc3_r, "0.4");
  addtocfax(session, source, Side::Left);
  addtocfax(session, source, Side::Right);
  source.set(Prtanpday::refsph_r, "+1.75");
  addtocfax(session, source, Side::Right);
  const auto lines = session.rows<Cfax>(Cfax::lf_nr == 1000001).orderBy({Cfax::seite}).all();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0][Cfax::seite], "L");
  const Row<Cfax>& right = lines[1];
  EXPECT_EQ(right[Cfax::sta], "+1.75");
  EXPECT_EQ(right[Cfax::stk], 1);
  EXPECT_EQ(right[Cfax::cfaxmem], "bitte markieren");
  EXPECT_EQ(right[Cfax::exc3], "0.4");
  EXPECT_EQ(right[Cfax::anpas_nr], "1");
  EXPECT_EQ(right[Cfax::status], "O");
  EXPECT_EQ(right[Cfax::datum], today());

  // With status S the right line no longer counts as open, so the next transfer adds to it: one
  // sent and one new line make 2.
  Row<Cfax> sent = right;
  session.update(sent.set(Cfax::status, "S").set(Cfax::bestdat, today()));
  addtocfax(session, source, Side::Right);
  EXPECT_EQ(session.rows<Cfax>(Cfax::lf_nr == 1000001 && Cfax::seite == "R").count(), 2) << "A sent line stays.";
}

}  // namespace
}  // namespace contactlenses
