/*
 * Checks how ear-mould orders are chosen, filled, described, numbered and stored, using the test
 * shop's data. Except for the first test, each starts with addOrder on the fixture's cursor, which
 * shows only the orders of onTrial. Reading through orders gives the pending state, reading
 * through session the stored one. Writing through session, past the cursor, plays the other
 * workstation.
 */
#include "hearing/earmoulds/rules/ear_mould_orders.h"

#include "data/counters.h"
#include "data/tables/orders/hgauftr.h"
#include "hearing/orders/rules/order_ear_moulds.h"
#include "shop/test_shop.h"
#include "support/test.h"

namespace hearing {
namespace {

using O = Otofax;

class EarMouldOrders : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    orders.setFilter(O::olf_nr == onTrial);
  }
  void addOrder() { orders.append(newEarMouldOrder(session, onTrial)); }
  // Dereferences without a test, so it may only be asked for articles that the test data has.
  Row<Otoartik> article(qint64 number) { return *session.find<Otoartik>(Otoartik::art_nr == number); }

  static constexpr qint64 onTrial = 10004;
  Cursor<Otofax> orders = session.fileselect<Otofax>();
};

TEST_F(EarMouldOrders, TheOrdersCurrentOneIsTheNewestWornElseTheNewest) {
  // Apart from onTrial, so that the other tests' order plays no part.
  constexpr qint64 order = 77'777;
  // The worn flags of the laboratory orders in the order they were made, and which of them is current.
  const std::pair<std::vector<bool>, int> cases[] = {
      {{}, -1}, {{false, false}, 1}, {{true, false}, 0}, {{true, true, false}, 1}, {{false, true}, 1}};
  // The second value is an index into made, -1 standing for no order. With {true, true, false} the
  // expected index is 1: the order at 2 is newer but not worn, and the one at 0 is worn but older.
  for (const auto& [worn, current] : cases) {
    // Clears the previous case, whose orders would otherwise be candidates too.
    session.rows<Otofax>(O::olf_nr == order).remove();
    std::vector<qint64> made;
    for (const bool flag : worn) {
      made.push_back(session.insert(Row<Otofax>{O::olf_nr.to(order), O::reaktuell.to(flag)}).recno());
    }
    const auto found = currentEarMouldOrder(session, order);
    // Has to be an assertion that ends the test, since made[current] must not be read with -1.
    ASSERT_EQ(found.has_value(), current >= 0) << worn.size();
    if (found) {
      EXPECT_EQ(found->recno(), made[current]) << worn.size() << " " << current;
    }
  }
}

TEST_F(EarMouldOrders, ANewOrderIsOpenAndKnowsItsCustomer) {
  addOrder();
  EXPECT_EQ(orders[O::kd_nr], 100016);
  EXPECT_EQ(orders[O::kommision], "Eder");
  EXPECT_EQ(orders[O::otovorname], "Johanna");
  EXPECT_EQ(orders[O::otoversnr], 8838);
  EXPECT_EQ(orders[O::status], "O");
  EXPECT_EQ(orders[O::basisprint], "9");
  // The new order is still pending and does not count in the stored maximum, so it lies exactly
  // one above it.
  EXPECT_EQ(orders[O::lf_nr], session.rows<O>().max(O::lf_nr) + 1);
  setInOrder(orders, false);
  // Joined, the two are empty only if both are.
  EXPECT_EQ(orders[O::status] + orders[O::basisprint], "");
}

TEST_F(EarMouldOrders, TheDescriptionKeepsABlankForEveryEmptyOption) {
  addOrder();
  fillFromArticle(orders, Side::Right, article(1), "Stück");
  EXPECT_TRUE(orders[O::se_re]);
  EXPECT_EQ(orders[O::stk_r], 1);
  EXPECT_EQ(orders[O::einheit_r], "Stück");
  EXPECT_EQ(orders[O::se_pr_re], 69);
  EXPECT_EQ(orders[O::otopos_r], "OT01");
  // The leading blank comes from the empty system, the double one from the empty additions before
  // the vent. After the vent five empty options follow, which gives the five blanks at the end.
  EXPECT_EQ(earMouldDescription(orders, Side::Right), " Ring Acryl transparent  1,4 mm     ");

  copyEarMouldSide(orders, Side::Right);
  // Read back from the field, the text has lost the blanks at its end but not those at the start
  // and in the middle.
  EXPECT_EQ(orders[O::se_bezl], " Ring Acryl transparent  1,4 mm");
  EXPECT_EQ(orders[O::art_nr_l], 1);
  EXPECT_TRUE(orders[O::se_li]);
  EXPECT_EQ(orders[O::otopos_l], "") << "the position stays the left side's";

  // A price that differs from the article's, so that 79 below can only come from taking the
  // article.
  orders.set(O::se_pr_li, 5);
  EXPECT_TRUE(takeLeftArticle(session, orders, 2));
  EXPECT_EQ(orders[O::se_sysl], "Ohrpassstück Schale");
  EXPECT_EQ(orders[O::se_pr_li], 79);
  EXPECT_FALSE(takeLeftArticle(session, orders, 4711));
}

TEST_F(EarMouldOrders, StoringHandsTheDefinitiveMouldToTheOrderAndNumbersIt) {
  // Both orders are planned under the same number, as neither is stored when the other is made.
  // Only storing can give them two.
  addOrder();
  addOrder();
  fillFromArticle(orders, Side::Right, article(2), "");
  orders.set(O::otoid_r, "OTR12261001");
  describeEarMoulds(orders);
  setExclusive(session, orders, O::redefoto);
  const qint64 flagged = orders[O::recid];
  EXPECT_EQ(session.rows<O>(O::olf_nr == onTrial && O::redefoto == true).count(), 1);
  EXPECT_EQ(session.rows<O>(O::olf_nr == onTrial).distinct(O::lf_nr).size(), 2) << "each has its own number";

  // Taken before storing, so that the number given must be exactly one higher.
  const qint64 id = session.rows<O>().max(O::oto_lf_id);
  storeEarMouldOrders(session, orders);
  const Row<O> stored = *session.find<O>(O::recid == flagged);
  EXPECT_EQ(stored[O::oto_lf_id], id + 1);
  const Row<Hgauftr> order = *session.find<Hgauftr>(Hgauftr::lf_nr == onTrial);
  EXPECT_EQ(order[Hgauftr::otor_nr], "OTR12261001");
  EXPECT_EQ(order[Hgauftr::pr_sere], 79);
  EXPECT_EQ(order[Hgauftr::oto_re], " Schale Silikon transparent  0,8 mm");

  // The order already has its number now, and a second storing must not draw another.
  storeEarMouldOrders(session, orders);
  EXPECT_EQ(session.find<O>(O::recid == flagged)->value(O::oto_lf_id).as<qint64>(), id + 1) << "given once";
}

TEST_F(EarMouldOrders, ANumberTakenMeanwhileElsewhereIsNotGivenTwice) {
  addOrder();
  const qint64 planned = orders[O::lf_nr];
  // Takes the planned number first. If 21 was planned, storing now finds 21 as the maximum and
  // gives 22.
  session.insert(Row<O>{O::lf_nr.to(planned), O::olf_nr.to(10001)});
  storeEarMouldOrders(session, orders);
  EXPECT_EQ(session.rows<O>(O::lf_nr == planned).count(), 1);
  EXPECT_EQ(session.rows<O>(O::olf_nr == onTrial).max(O::lf_nr), planned + 1);
}

TEST_F(EarMouldOrders, WhatAnotherWorkstationChangedOfAnOrderSinceItWasReadIsNotOverwritten) {
  addOrder();
  storeEarMouldOrders(session, orders);
  const qint64 recid = orders[O::recid];
  const auto stored = [&] { return session.find<O>(O::recid == recid).value(); };
  // Storing the window's orders, and ticking one as the definitive mould, which stores them as well.
  const std::function<void()> stores[] = {[&] { storeEarMouldOrders(session, orders); },
                                          [&] { setExclusive(session, orders, O::redefoto); }};
  // Raised by one in each round: the other workstation stores 51 and then 52, while the window
  // tries 61 and then 62. The three prices in play never coincide, so the check shows whose was
  // kept.
  Decimal theirs = 50;
  for (const auto& store : stores) {
    // Each round reads the order afresh, so that the conflict comes only from the change made
    // after this point.
    orders.requery();
    ASSERT_TRUE(orders.locate(O::recid == recid));
    // Another workstation has changed the price since the window read the order.
    session.rows<O>(O::recid == recid).update({O::se_pr_re.to(theirs += 1)});
    orders.assign({O::se_pr_re.to(theirs + 10), O::redefoto.to(true)});
    EXPECT_THAT(refusalOf(store), HasText("Die Otoplastik-Bestellung wurde inzwischen an einem anderen "
                                          "Arbeitsplatz geändert. Es wurde nichts gespeichert"));
    EXPECT_EQ(stored()[O::se_pr_re], theirs);
    EXPECT_FALSE(stored()[O::redefoto]);
    // Drops the refused changes, which would otherwise still be pending in the next round.
    orders.ftablerevert();
  }
}

}  // namespace
}  // namespace hearing
