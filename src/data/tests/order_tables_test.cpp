#include "data/row.h"
#include "data/tables/customers/kontrolle.h"
#include "data/tables/orders/charge_fields.h"
#include "data/tables/orders/order_head.h"
#include "data/tables/orders/order_kind.h"
#include "support/test.h"

TEST(OrderTables, OneCodeServesEveryKindAndItsNumbersTellTheKind) {
  for (const OrderKind kind : orderKinds) {
    const TablePtr& table = orderTable(kind);
    ASSERT_EQ(table->keys.size(), 1U);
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
  EXPECT_EQ(Kontrolle::periodKey(week), "2705");
}
