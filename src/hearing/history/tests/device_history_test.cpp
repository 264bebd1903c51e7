/*
 * Exercises the history rules against an empty shop, so the expected counts follow entirely from
 * the rows each test inserts. The first test covers the filters, the device view and the search;
 * the second creates rows from stock records, then changes, removes and summarises them.
 */
#include "hearing/history/rules/device_history.h"

#include "core/clock.h"
#include "core/settings.h"
#include "data/tables/stock/hggeraet.h"
#include "shop/test_shop.h"
#include "support/test.h"

namespace hearing {
namespace {

using H = Hghistorie;

class DeviceHistory : public EmptyShopTest {
 protected:
  // Inserts one history row and returns its recid. The age in days sets the creation date that the
  // lists sort by, so 0 is the newest.
  qint64 entry(const QString& number, qint64 kd_nr, qint64 lf_nr, const QString& side, int daysAgo,
               const QString& before = {}) {
    return session.insert(Row<H>{H::hg_nr.to(number), H::kd_nr.to(kd_nr), H::lf_nr.to(lf_nr), H::seite.to(side),
                                 H::hg_exdat.to(today().addDays(-daysAgo)), H::kommiss.to("Huber Franz"),
                                 H::hgnrzuvor.to(before)})[H::recid];
  }
};

TEST_F(DeviceHistory, ListsACustomersRowsAndADevicesLife) {
  entry("A1", 7, 70, "re", 3);
  entry("B1", 7, 70, "li", 2);
  entry("A1", 7, 71, "re", 1);
  entry("A1", 8, 80, "bs", 0);
  // Counts the different orders among the matching rows, not the rows themselves.
  const auto numbers = [&](const Condition& condition) {
    return session.rows<H>(condition).orderBy({H::hg_exdat.descending()}).distinct(H::lf_nr).size();
  };
  EXPECT_EQ(session.rows<H>(customerHistory(7, 70, SideFilter::Both)).count(), 2);
  // Order number 0 lifts the limit to one order, so the row of order 71 joins the two of order 70.
  EXPECT_EQ(session.rows<H>(customerHistory(7, 0, SideFilter::Both)).count(), 3);
  EXPECT_EQ(session.rows<H>(customerHistory(7, 0, SideFilter::Right)).count(), 2);
  EXPECT_EQ(numbers(customerHistory(8, 0, SideFilter::Right)), 0u) << "rows of both sides are not right ones";

  // The device view ignores the customer: A1 has two rows with customer 7 and one with customer 8,
  // which was created today and therefore leads.
  const Rows<H> life = deviceHistory(session, "A1", "", SideFilter::Both);
  ASSERT_EQ(life.size(), 3u);
  EXPECT_EQ(life.front()[H::kd_nr], 8) << "newest first";
  EXPECT_TRUE(deviceHistory(session, "", "B1", SideFilter::Right).empty());

  // Two rows that are alike except for the number before, X1 and X2.
  entry("C1", 9, 90, "re", 5, "X1");
  entry("C1", 9, 90, "re", 5, "X2");
  EXPECT_EQ(deviceHistory(session, "C1", "", SideFilter::Right).size(), 1u) << "the number before alone differs";
  // All six rows carry the name "Huber Franz": four from the start and the two of C1, since the
  // search does not merge rows here.
  EXPECT_EQ(searchHistory(session, "Hub").size(), 6u);
  EXPECT_TRUE(searchHistory(session, "hub").empty());
  // No device number or name starts with X, so both hits come from the number before.
  EXPECT_EQ(searchHistory(session, "X").size(), 2u);
}

TEST_F(DeviceHistory, AddsRowsFromTheStockAndKeepsAnUnknownNumber) {
  // Serial numbers repeat among branches: the row takes the device booked on the order.
  session.insert(Row<Hggeraet>{Hggeraet::hg_nr.to("R1"), Hggeraet::filiale.to(oSettings.ShopNumber + 1),
                               Hggeraet::hg_marke.to("Fremd")});
  // The second R1 has the lf_nr of the order passed below, which must win over the first R1
  // although that was inserted earlier.
  session.insert(Row<Hggeraet>{Hggeraet::hg_nr.to("R1"), Hggeraet::lf_nr.to(70), Hggeraet::hg_marke.to("Aurison"),
                               Hggeraet::hg_vkdat.to(today().addDays(-3)), Hggeraet::komorstw.to("KOM")});
  // Both numbers count: R1 is found in the stock, while "L-unknown" gets a row with nothing but
  // the number and the owner's data to go on.
  EXPECT_EQ(addHistoryRows(session, {.kd_nr = 7, .lf_nr = 70, .kommiss = "Huber Franz"}, "R1", "L-unknown"), 2);
  const Row<H> right = *session.find<H>(H::seite == "re");
  EXPECT_EQ(right[H::hg_retour], "verkauft");
  EXPECT_EQ(right[H::hg_marke], "Aurison");
  EXPECT_EQ(right[H::hgkom], "KOM");
  EXPECT_EQ(right[H::kommiss], "Huber Franz");
  const Row<H> left = *session.find<H>(H::seite == "li");
  EXPECT_EQ(left[H::hg_nr], "L-unknown");
  EXPECT_EQ(left[H::hg_retour], "zur Probe");
  EXPECT_EQ(left[H::event_code], "");

  // The status is stored trimmed, which the comparison with "Retour" relies on.
  setHistoryStatus(session, right[H::recid], " Retour ");
  setHistoryReason(session, right[H::recid], "defekt");
  EXPECT_EQ(session.find<H>(H::recid == right[H::recid])->value(H::hg_retour).toText(), "Retour");
  EXPECT_EQ(session.find<H>(H::recid == right[H::recid])->value(H::grund).toText(), "defekt");
  removeHistoryRow(session, left[H::recid]);
  EXPECT_EQ(session.rows<H>().count(), 1);
  // The row was read before the status change, which does not matter here because the summary
  // takes in neither status nor reason.
  EXPECT_EQ(historySummary(right), "R1, Aurison, ");
}

}  // namespace
}  // namespace hearing
