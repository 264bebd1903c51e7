/*
 * Compares the turnover of a span with that of one year earlier and derives the sales target:
 * periodOf() lays the span around a month, and salesFigures() runs turnover() over both periods.
 */
#include "money/figures/rules/sales_target.h"

#include "money/figures/rules/turnover.h"

namespace money {

Period periodOf(TargetSpan span, QDate month) {
  if (span == TargetSpan::Month) return Period::monthOf(month);
  if (span == TargetSpan::Quarter) {
    // Integer division finds the quarter's first month: May gives (5 - 1) / 3 * 3 + 1 = 4, April.
    const QDate first(month.year(), (month.month() - 1) / 3 * 3 + 1, 1);
    return {first, lastOfMonth(first.addMonths(2))};
  }
  const Period year = Period::year(month.year());
  return span == TargetSpan::Year ? year : Period{year.from, std::min(year.to, today())};
}

int workingDays(Period period) {
  int days = 0;
  for (QDate day = period.from; day <= period.to; day = day.addDays(1)) days += day.dayOfWeek() != Qt::Sunday;
  return days;
}

SalesFigures salesFigures(const Session& session, TargetSpan span, QDate month, qint64 branch,
                          const SalesTarget& target) {
  const Period period = periodOf(span, month);
  // Counted from the day after, so that the end of February stays the end of February.
  const Period before{period.from.addYears(-1), period.to.addDays(1).addYears(-1).addDays(-1)};
  SalesFigures figures{turnover(session, period, branch), turnover(session, before, branch)};
  const int months = period.to.month() - period.from.month() + 1;
  figures.base = target.byValue && !coversYear(span) ? target.perMonth * months : figures.yearBefore;
  // A base of 500 and 0.5 percent give 502.50; a negative percentage lowers the target.
  figures.target = (figures.base * (100 + target.percent) / 100).rounded();
  return figures;
}

}  // namespace money
