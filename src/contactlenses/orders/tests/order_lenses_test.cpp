/*
 * Checks two rules for an order's lenses: what is kept of a side before it is deleted, and how
 * values from the lens data dialog reach the order. The tests read rows of the test shop and
 * change them in memory or pending in a cursor.
 */
#include "contactlenses/orders/rules/order_lenses.h"

#include "data/tables/contactlenses/prtanpday.h"
#include "data/tables/stock/clartik.h"
#include "shop/test_shop.h"

namespace contactlenses {
namespace {

using OrderLenses = ShopTest;

// Three calls work on one `kept`. The first meets a new order number and fills it whole, the
// second brings just the left fields of the same order, and the third has another number and
// replaces everything, the right side's options included.
TEST_F(OrderLenses, ADeletedSideIsKeptWithoutTouchingTheOtherSidesCopy) {
  Row<Cauftrag> order = *session.find<Cauftrag>(Cauftrag::lf_nr == 1000002);
  order.set(Cauftrag::re_bez, "Rechts 1").set(Cauftrag::li_bez, "Links 1");
  KeptLenses kept;
  keepLenses(kept, order, Side::Right, Row<Soparacl>{Soparacl::seite.to("RE"), Soparacl::options.to("Torus")});
  order.set(Cauftrag::re_bez, "Rechts 2").set(Cauftrag::li_bez, "Links 2");
  keepLenses(kept, order, Side::Left, std::nullopt);
  EXPECT_EQ((*kept.order)[Cauftrag::li_bez], "Links 2");
  EXPECT_EQ((*kept.order)[Cauftrag::re_bez], "Rechts 1") << "The right side's copy stays.";
  EXPECT_EQ((*kept.options[0])[Soparacl::options], "Torus");
  EXPECT_FALSE(kept.options[1]);

  Row<Cauftrag> other = order;
  other.set(Cauftrag::lf_nr, 1000001).set(Cauftrag::re_bez, "Anders");
  keepLenses(kept, other, Side::Left, std::nullopt);
  EXPECT_EQ(kept.lf_nr, 1000001);
  EXPECT_EQ((*kept.order)[Cauftrag::re_bez], "Anders") << "Another order is kept whole.";
  EXPECT_FALSE(kept.options[0]);
}

TEST_F(OrderLenses, TheLensDataGiveTheOrderThePriceOfAllPiecesAndOfOne) {
  const auto order = session.newCursor<Cauftrag>(Cauftrag::lf_nr == 1000002);
  const Row<Clartik> article = *session.find<Clartik>(Clartik::art_nr == 2);
  // The dialog's 118 is the price of all pieces: 2 pieces make 118 / 2 = 59 each, while 0 pieces
  // must not be divided by and leave 118.
  for (const auto& [pieces, unitPrice] : {std::pair{qint64(2), Decimal(59)}, std::pair{qint64(0), Decimal(118)}}) {
    Row<Prtanpday> lenses;
    lenses.set(Prtanpday::stk_r, pieces).set(Prtanpday::pr_cl_r, 118).set(Prtanpday::refcyl_r, "-1.25");
    lensIntoOrderFromDialog(order, article, lenses, Side::Right);
    EXPECT_EQ(order[Cauftrag::re_bez], "Lentica Month torisch");
    EXPECT_EQ(order[Cauftrag::re_cyl], "-1.25");
    EXPECT_EQ(order[Cauftrag::pr_cl_re], 118);
    EXPECT_EQ(order[Cauftrag::pr_betr_re], unitPrice) << pieces << " pieces";
  }
  order.ftablerevert();
}

}  // namespace
}  // namespace contactlenses
