/*
 * Checks the traces an order leaves outside its own tables: the slot in the list of active orders,
 * movements and device history, and the purchase dates of customers. Each test inserts its orders
 * straight into the test shop, calls one of the fill or rebuild procedures and reads the affected
 * tables back. The slot tests build their orders with `newOrder`, while the others insert rows
 * with just the fields they need.
 */
#include "accounts/positions/rules/active_slots.h"
#include "accounts/positions/rules/purchase_dates.h"
#include "accounts/positions/rules/stock_log.h"
#include "core/settings.h"
#include "data/database.h"
#include "data/tables/accounts/aktivdel.h"
#include "data/tables/accounts/umsatz.h"
#include "data/tables/customers/khistorie.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/hearing/hghistorie.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/stock/clager.h"
#include "data/tables/stock/hggeraet.h"
#include "shop/test_shop.h"
#include "support/test.h"

namespace accounts {
namespace {

class OrderTraces : public ShopTest {
 protected:
  OrderRef newOrder(QDate due = {}) {
    using A = Auftrag;
    const auto order = session.insert(Row<A>{A::kd_nr.to(100020), A::akbis1.to(due), A::glaser_1.to("Panorama")});
    return {OrderKind::Spectacles, order[A::lf_nr]};
  }
  Query<Aktiv> slotsOf(OrderRef order) { return session.rows<Aktiv>(Aktiv::lf_nr == order.lf_nr); }
};

TEST_F(OrderTraces, AnOrderTakesOneSlotAndKeepsItsStatus) {
  // Created before the first `fillaktiv`, whose entries in this table are counted below: one for
  // each of the two orders.
  session.database().createTable(tableOf<Aktivdel>());
  const OrderRef order = newOrder(today().addDays(5)), late = newOrder(today().addDays(-5));
  ASSERT_TRUE(fillaktiv(session, order) && fillaktiv(session, late));
  const auto slot = *slotsOf(order).first();
  // Three fields joined in one comparison: the name "Zöhrer Paul", then "P", then the status "in
  // Arbeit".
  EXPECT_EQ(slot[Aktiv::akname] + slot[Aktiv::akbei1] + slot[Aktiv::akstatus1], "Zöhrer PaulPin Arbeit");
  EXPECT_EQ(slot[Aktiv::akbis1], today().addDays(5));
  // A due date five days past is moved up to today, whereas the future one above is kept.
  EXPECT_EQ((*slotsOf(late).first())[Aktiv::akbis1], today());
  EXPECT_EQ(session.rows<Khistorie>(Khistorie::lf_nr == order.lf_nr && Khistorie::hist_id == "100009").count(), 1);
  EXPECT_EQ(session.rows<Aktivdel>(Aktivdel::vonwo == "wHauptform.fillaktiv").count(), 2);

  slotsOf(order).update({Aktiv::akstatus1.to("abholbereit")});
  // 0 has to come first: it shows that "abholbereit" survives another call, and the run with 1
  // then resets it to "in Arbeit". Neither run may add a second slot.
  for (const int resets : {0, 1}) {
    oSettings.changeActiveOnNachkaufChanged = resets;
    fillaktiv(session, order);
    EXPECT_EQ(slotsOf(order).count(), 1);
    EXPECT_EQ((*slotsOf(order).first())[Aktiv::akstatus1], resets ? "in Arbeit" : "abholbereit");
  }
}

TEST_F(OrderTraces, AFullListTakesNoOrder) {
  // A slot with order number 0 is free, so giving each of those a number leaves no room.
  session.rows<Aktiv>(Aktiv::lf_nr == 0).update({Aktiv::lf_nr.to(1)});
  const OrderRef order = newOrder();
  EXPECT_FALSE(fillaktiv(session, order));
  EXPECT_FALSE(slotsOf(order).exists());
}

TEST_F(OrderTraces, LensesAndDevicesAreLoggedByTheirWholeNumber) {
  const auto order = session.insert(Row<Cauftrag>{Cauftrag::restk.to(2), Cauftrag::listk.to(3)});
  // The right number 0 is skipped, which leaves one movement, with the left quantity of 3.
  fillumsatz(session, order[Cauftrag::lf_nr], tableOf<Clager>(), 0, 60000001);
  const auto moved = session.rows<Umsatz>(Umsatz::vonwo == "Kartei" && Umsatz::datum == today()).all();
  ASSERT_EQ(moved.size(), 1);
  EXPECT_EQ(moved[0][Umsatz::art_nr], 60000001);
  EXPECT_EQ(moved[0][Umsatz::stueck], 3);

  // Serial numbers repeat among branches: the entry names the device booked on the order.
  session.insert(Row<Hggeraet>{Hggeraet::hg_nr.to("1234"), Hggeraet::filiale.to(oSettings.ShopNumber + 1)});
  session.insert(Row<Hggeraet>{Hggeraet::hg_nr.to("1234"), Hggeraet::lf_nr.to(99), Hggeraet::hg_marke.to("Aurison")});
  // "123" is only the beginning of a serial number and must find nothing; the blanks around "1234"
  // must not prevent a match.
  fillhghistorie(session, 100020, 99, "123", " 1234 ");
  const auto entries = session.rows<Hghistorie>(Hghistorie::lf_nr == 99);
  EXPECT_EQ(entries.distinct(Hghistorie::event_code), QStringList{"5LI"});
  EXPECT_EQ(entries.distinct(Hghistorie::hg_marke), QStringList{"Aurison"});
}

TEST_F(OrderTraces, PurchaseDatesSkipTheCustomersOwnFrame) {
  using A = Auftrag;
  session.insert(Row<A>{A::kd_nr.to(100020), A::fassg_2.to("Titan"), A::datum.to(today().addDays(-9))});
  session.insert(Row<A>{A::kd_nr.to(100020), A::fassg_1.to("eigene Fassung")});
  // Tomorrow serves as a marker that no real purchase would give, so customers not yet processed
  // can be counted.
  session.rows<Stamm>().update({Stamm::hletztdat.to(today().addDays(1))});
  const auto untouched = session.rows<Stamm>(Stamm::hletztdat == today().addDays(1));
  const qint64 all = untouched.count();
  // The callback returns true only once `done` has reached `total`. With the argument 2, the run
  // ends after two customers and the others keep the marker.
  umbaukaufdat(session, 2, [](qint64 done, qint64 total) { return done == total; });
  EXPECT_EQ(untouched.count(), all - 2);

  umbaukaufdat(session, {}, [](qint64, qint64) { return true; });
  const auto customer = *session.find<Stamm>(Stamm::kd_nr == 100020);
  // The order with "eigene Fassung" counts as a visit but not as a purchase, so `letztdat` goes
  // back to the titanium frame of nine days ago.
  EXPECT_EQ(customer[Stamm::letztdat], today().addDays(-9));
  EXPECT_EQ(customer[Stamm::besuchdat], today());
  // Without a hearing aid order the date is emptied, not left at the marker.
  EXPECT_FALSE(customer[Stamm::hletztdat].isValid());
}

}  // namespace
}  // namespace accounts
