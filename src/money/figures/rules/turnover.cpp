/*
 * Sums the register lines whose kurznam is not in noTurnover and arranges them by month.
 * turnover() has the database add up one total, while the two series share daySums() and fold its
 * days into months in memory. growthOver() compares two years by their running totals.
 * countsByBranch() stands apart and counts customers and orders.
 */
#include "money/figures/rules/turnover.h"

#include "data/procedures/branches.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/hgauftr.h"
#include "money/figures/rules/day_view.h"

namespace money {
namespace {

constexpr qint64 customerNumbersPerBranch = 100'000;

// Both the total and the series leave these out; they agree only while they use the same list.
const std::vector<QString> noTurnover{"KK", "SB", "CK", "CS", "HK", "HS", "AV", "KA", "ER", "PE", "LE"};

struct DaySum {
  FIELDS(DaySum);
  DATE_FIELD(datum);
  INT_FIELD(filiale, 3);
  DECIMAL_FIELD(summe, 14, 2);
};

Rows<DaySum> daySums(const Session& session, Period period) {
  std::vector<Value> values{period.from, period.to};
  // These follow the two dates, one for each question mark that the join below produces.
  values.insert(values.end(), noTurnover.begin(), noTurnover.end());
  return session.sql<DaySum>(
      "SELECT datum, filiale, SUM(betrag) AS summe FROM {bonstati} b WHERE datum BETWEEN ? AND ? "
      "AND kurznam NOT IN (" +
          QStringList(noTurnover.size(), "?").join(',') + ") GROUP BY datum, filiale",
      values);
}

}  // namespace

Decimal turnover(const Session& session, Period period, qint64 branch) {
  return session.rows<Bonstati>(ReceiptSelection{period, branch}.lines() && !Bonstati::kurznam.in(noTurnover))
      .sum(Bonstati::betrag);
}

MonthSeries turnoverByYear(const Session& session, int firstYear, qint64 branch) {
  MonthSeries years;
  // The far end date leaves the period open, so later years come along. The branch is picked
  // afterwards, in memory.
  for (const auto& sum : daySums(session, {{firstYear, 1, 1}, {9999, 12, 31}})) {
    const QDate day = sum[DaySum::datum];
    if (branch == 0 || sum[DaySum::filiale] == branch) years[day.year()][day.month()] += sum[DaySum::summe];
  }
  return years;
}

MonthSeries turnoverByBranch(const Session& session, int year) {
  MonthSeries series;
  for (const auto& sum : daySums(session, Period::year(year)))
    series[sum[DaySum::filiale]][sum[DaySum::datum].month()] += sum[DaySum::summe];
  return series;
}

// Relies on the map's ascending months: 10 in month 1 and 5 in month 3 give 10 and 15, and month 2
// stays missing.
Months runningTotals(const Months& months) {
  Months totals;
  Decimal total;
  for (const auto& [month, amount] : months) totals[month] = total += amount;
  return totals;
}

// 45 against 40 gives 45 * 100 / 40 - 100 = 12.5.
std::optional<Decimal> growthInPercent(Decimal value, Decimal base) {
  return base.isZero() ? std::nullopt : std::optional((value * 100 / base - 100).rounded());
}

Months growthOver(const Months& previous, const Months& current) {
  const Months before = runningTotals(previous);
  Months growth;
  for (const auto& [month, total] : runningTotals(current)) {
    if (!before.contains(month)) continue;
    if (const auto percent = growthInPercent(total, before.at(month))) growth[month] = *percent;
  }
  return growth;
}

Rows<BranchCounts> countsByBranch(const Session& session) {
  using C = BranchCounts;
  Rows<C> counts;
  for (const auto& branch : branches(session)) {
    const qint64 number = branch[Filialen::fil_nr];
    // The customer number tells the branch: branch 5 owns 500,000 to 599,999.
    const qint64 firstCustomer = number * customerNumbersPerBranch;
    const Condition customers = Stamm::kd_nr.between(firstCustomer, firstCustomer + customerNumbersPerBranch - 1);
    const Condition orders = OrderHead::filiale == number;
    counts.push_back({C::fil_nr.to(number), C::kurzname.to(branch[Filialen::kurzname]),
                      C::customers.to(session.rows<Stamm>(customers).count()),
                      C::spectacles.to(session.rows<Auftrag>(orders).count()),
                      C::lenses.to(session.rows<Cauftrag>(orders).count()),
                      C::hearingaids.to(session.rows<Hgauftr>(orders).count())});
  }
  return counts;
}

}  // namespace money
