/*
 * Builds the bars of the monthly vacation overview. It takes the first employees of a branch in
 * sort order, then reads for each one the plan days marked as vacation within the month. An
 * employee without vacation still gets a bar, with an empty list of days.
 */
#include "staff/worktime/rules/year_planner.h"

#include "core/dates.h"
#include "core/text.h"
#include "data/tables/frame/employ.h"
#include "data/tables/staff/timework.h"
#include "staff/employees/rules/employee_records.h"

namespace staff {
namespace {

// The half-hour fields are numbered from 1, so the last number is included.
bool anyHalfHour(const Record& day) {
  for (int halfHour = 1; halfHour <= halfHoursPerDay; ++halfHour)
    if (day.value(halfHourFlag('h', halfHour)).toBool()) return true;
  return false;
}

}  // namespace

std::vector<VacationBar> vacationBars(const Session& session, qint64 branch, int year, int month) {
  const Period days = Period::monthOf(QDate(year, month, 1));
  // Employees without a short code are left out, because plan days are found by that code alone.
  const auto staff = session.rows<Employ>(Employ::em_main == branch && Employ::em_kurz.isFilled())
                         .orderBy({Employ::sortnum})
                         .limit(overviewRows)
                         .all();
  std::vector<VacationBar> bars;
  for (const Row<Employ>& employee : staff) {
    VacationBar bar{joinFilled({employee[Employ::em_name], employee[Employ::em_vorname]}),
                    calendarColour(employee).value_or(QColor(158, 202, 240)),
                    {}};
    for (const auto& day : session
                               .rows<Timework>(Timework::hkurz.is(employee[Employ::em_kurz]) &&
                                               Timework::hurlaub.is("URLAUB") && Timework::hdatum.within(days))
                               .orderBy({Timework::hdatum})
                               .all()) {
      // The mark alone is not enough: a vacation row without a planned half-hour adds no day.
      if (anyHalfHour(day)) bar.days.push_back(day[Timework::hdatum].day());
    }
    bars.push_back(bar);
  }
  return bars;
}

}  // namespace staff
