/*
 * Checks rules that the code shared by the order kinds relies on, first on table definitions and
 * single rows, then on the sample shop behind ShopTest. The loops over orderKinds put each kind
 * through the same checks, and the sample tests read and insert through the fixture's session.
 */
#include "data/row.h"
#include "data/tables/accounts/konto.h"
#include "data/tables/customers/kontrolle.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/charge_fields.h"
#include "data/tables/orders/order_head.h"
#include "data/tables/orders/order_kind.h"
#include "shop/test_shop.h"

TEST(OrderTables, OneCodeServesEveryKindAndItsNumbersTellTheKind) {
  for (const OrderKind kind : orderKinds) {
    const TablePtr& table = orderTable(kind);
    ASSERT_EQ(table->keys.size(), 1U);
    // Both ends of the key range must lead back to the kind, since kindOfOrderNumber gets nothing
    // but the number.
    EXPECT_EQ(kindOfOrderNumber(table->keys[0].range().first), kind);
    EXPECT_EQ(kindOfOrderNumber(table->keys[0].range().last), kind);
    EXPECT_TRUE(Record(table).has(sellerField(kind)));

    Row<OrderCharges> charges{Record(chargesTable(kind))};
    charges.set(OrderHead::lf_nr, 7).set(chargeFields(positionTypeOf("20"))->amount, 12);
    EXPECT_EQ(charges[OrderCharges::nachl], 12);
  }
}

TEST(Notifications, AreOrderedByDayOrByPeriod) {
  const Row<Kontrolle> day{Kontrolle::termin.to("24.12.2026")};
  const Row<Kontrolle> week{Kontrolle::termin.to("TK05/27")};
  EXPECT_EQ(Kontrolle::dueDayKey(day), "20261224");
  EXPECT_EQ(Kontrolle::periodKey(day), "");
  EXPECT_EQ(Kontrolle::dueDayKey(week), "");
  // The digits after the slash go first: TK05/27 gives 2705, which as text sorts behind 2612.
  EXPECT_EQ(Kontrolle::periodKey(week), "2705");
}

using SampleOrders = ShopTest;

TEST_F(SampleOrders, HaveTheirCustomerAndPositionsThatAddUpToTheAmountDue) {
  for (const OrderKind kind : orderKinds) {
    const auto orders = session.rows<OrderHead>(orderTable(kind)).all();
    EXPECT_FALSE(orders.empty());
    for (const auto& order : orders) {
      const qint64 lf_nr = order[OrderHead::lf_nr];
      EXPECT_TRUE(session.find<Stamm>(Stamm::kd_nr == order[OrderHead::kd_nr])) << lf_nr;
      const auto positions = session.rows<Konto>(Konto::lf_nr == lf_nr).all();
      ASSERT_FALSE(positions.empty()) << lf_nr;
      Decimal sum;
      for (const auto& position : positions) sum += position[Konto::preis] * position[Konto::stk];
      // The first position's bezsum holds the total of the whole order, so it is compared with
      // preis times stk summed over all positions.
      EXPECT_EQ(sum, positions[0][Konto::bezsum]) << lf_nr;
    }
  }
}

TEST_F(SampleOrders, NewCustomersAreNumberedWithinTheirBranch) {
  // The division drops the last five digits: a kd_nr of 200'001 gives branch 2.
  EXPECT_EQ(session.insert(Row<Stamm>())[Stamm::kd_nr] / 100'000, 1);
  oSettings.ShopNumber = 2;
  const auto customer = session.insert(Row<Stamm>());
  EXPECT_EQ(customer[Stamm::kd_nr] / 100'000, 2);
  EXPECT_EQ(customer[Stamm::stfil], 2);
}
