/*
 * Checks how lens orders come out of notification entries: which entries a range of period terms
 * lists, which order lines orderLenses writes, and which entries it closes as "Bestellt". Range
 * bounds are keys of year and number, so April 2026 is 2604 and week 20 is 2620.
 */
#include "core/clock.h"
#include "core/period_terms.h"
#include "data/tables/suppliers/cfax.h"
#include "messaging/notifications/rules/lens_orders.h"
#include "messaging/notifications/rules/notification_entries.h"
#include "shop/test_shop.h"
#include "support/test.h"

namespace messaging {
namespace {

using K = Kontrolle;

class LensOrders : public ShopTest {
 protected:
  Row<K> entry(qint64 lf_nr, const QString& term = "01.01.2026") {
    // Branch 2 is set here while the lines are expected with branch 1, so a line's branch does not
    // come from its entry.
    return session.insert<K>({K::kd_nr.to(100001), K::lf_nr.to(lf_nr), K::termin.to(term), K::filiale.to(2)});
  }
  Rows<Cfax> lines(qint64 lf_nr) const { return session.rows<Cfax>(Cfax::lf_nr == lf_nr).all(); }
};

TEST_F(LensOrders, OnlyEntriesThatGotALineAreClosed) {
  session.insert<Cauftrag>({Cauftrag::lf_nr.to(1000090), Cauftrag::kd_nr.to(100001), Cauftrag::name.to("Huber Franz"),
                            Cauftrag::li_lie.to("LENTICA"), Cauftrag::li_bez.to("Lentica Day")});
  const Rows<K> entries{entry(1000001), entry(1000090), entry(0), entry(1000099)};
  // The answer counts closed entries, not lines: 1000001 gets two lines and 1000090 one, three in
  // all, yet the result is 2.
  EXPECT_EQ(orderLenses(session, entries, today()), 2);

  const Rows<Cfax> both = lines(1000001);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0][Cfax::seite], "R");
  EXPECT_EQ(both[1][Cfax::seite], "L");
  for (const Row<Cfax>& line : both) {
    EXPECT_EQ(line[Cfax::bestart], 2);
    EXPECT_EQ(line[Cfax::bestartxt], "FAX");
    EXPECT_EQ(line[Cfax::filiale], 1);
    EXPECT_EQ(line[Cfax::status], "O");
    EXPECT_EQ(line[Cfax::stk], 1);
    EXPECT_FALSE(line[Cfax::bestdat].isValid());
  }
  const Rows<Cfax> leftOnly = lines(1000090);
  ASSERT_EQ(leftOnly.size(), 1u);
  EXPECT_EQ(leftOnly[0][Cfax::bez], "Lentica Day");

  // The rows in entries are copies from before the order, so the status is read again by record
  // number.
  const auto status = [&](const Row<K>& listed) { return session.findRecno<K>(listed.recno()).value()[K::status]; };
  EXPECT_EQ(status(entries[0]), "Bestellt");
  EXPECT_EQ(status(entries[1]), "Bestellt");
  EXPECT_EQ(status(entries[2]), "");
  EXPECT_EQ(status(entries[3]), "");
}

TEST_F(LensOrders, ARangeListsUnsentPeriodTermsWithAnOrder) {
  const Row<K> may = entry(1000001, "TM05/26");
  entry(1000001, "TM07/26");
  entry(0, "TM05/26");
  entry(1000001, "TK20/26");
  // The first member picks weeks or months. Of the four entries, 2605 lies between 2604 and 2606;
  // July is past the end, one entry has no order, and TK20/26 is a week.
  const Rows<K> listed = entriesToOrder(session, {false, "2604", "2606"});
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].recno(), may.recno());
  EXPECT_TRUE(entriesToOrder(session, {false, "2606", "2604"}).empty());
  EXPECT_EQ(entriesToOrder(session, {true, "2620", "2620"}).size(), 1u);

  const std::vector<ReportData> rows = orderListRows(session, listed);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].find("name_a")->text(), "Huber Franz");
}

TEST_F(LensOrders, AWeekRangeOverTheTurnOfTheYearRunsByTheWeeksOwnYear) {
  // Week 53 of 2026, one of them labelled with the January that it reaches into.
  for (const char* term : {"TK52/26", "TK53/26", "TK53/27", "TK01/27", "TK02/27", "TK03/27", "TK30/25", "TK52/25",
                           "TK01/26", "TK02/26", "TK03/26"})
    entry(1000001, term);
  const auto terms = [&](const QString& from, const QString& to) {
    QStringList listed;
    for (const Row<K>& one : entriesToOrder(session, {true, periodKey(from), periodKey(to)})) listed << one[K::termin];
    return listed.join(' ');
  };
  // The range starts at TK53/26. TK53/27 has a key above that of TK02/27, so a plain comparison of
  // keys would drop it; it is listed as another label of the same week.
  EXPECT_EQ(terms(weekTerms(2027, 1).first(), "TK02/27"), "TK53/26 TK53/27 TK01/27 TK02/27");
  EXPECT_EQ(terms("TK53/27", "TK02/27"), "TK53/26 TK53/27 TK01/27 TK02/27");
  // The December days of 2025 lie in week 1 of 2026: the range holds two weeks, none of the summer before.
  EXPECT_EQ(terms(weekTerms(2025, 12).last(), "TK02/26"), "TK01/26 TK02/26");
}

}  // namespace
}  // namespace messaging
