/*
 * Builds two weekly accounts from the half-hour flags of the day plans. Both first narrow the plan
 * to one employee and one account year, gather half-hours by the Monday of their week, halve them
 * into hours and let addUp write the running sums. The hours account starts with a row for the
 * hours carried in, the vacation account has none. The balance functions read only the last row,
 * so the rows must stay in the order in which addUp went through them.
 */
#include "staff/worktime/rules/accounts.h"

#include <map>

#include "core/dates.h"
#include "data/tables/frame/popdat.h"

namespace staff {
namespace {

constexpr char vacation[] = "URLAUB";

int setHalfHours(const Record& day) {
  int count = 0;
  for (int halfHour = 1; halfHour <= halfHoursPerDay; ++halfHour)
    count += day.value(halfHourFlag('h', halfHour)).toBool();
  return count;
}

// The account ends with the calendar year of its start, so a start in October covers three months
// at most.
Period accountYear(QDate start) { return {start, QDate(start.year(), 12, 31)}; }

Rows<Timework> ofEmployee(const Row<Employ>& employee, const Rows<Timework>& plan, Period period) {
  // Codes are compared without outer blanks and letter case, on both sides.
  const QString code = employee[Employ::em_kurz].trimmed().toUpper();
  Rows<Timework> days;
  std::ranges::copy_if(plan, std::back_inserter(days), [&](const Row<Timework>& day) {
    return day[Timework::hkurz].trimmed().toUpper() == code && period.contains(day[Timework::hdatum]);
  });
  return days;
}

/// Whether the day's calendar week is counted to the neighbouring year.
bool inWeekOfOtherYear(QDate day) {
  const int week = weekNumber(day);
  return (day.month() == 12 && week == 1) || (day.month() == 1 && week >= 52);
}

/// Per set half-hour, in half-hours: a work record counts it, an absence kind adds or takes away by its weight.
Decimal weightOf(const Row<Timework>& day, const AbsenceFactors& factors) {
  const QString kind = day[Timework::hurlaub].trimmed();
  if (kind.isEmpty()) return 1;
  // The list's percentage picks the weight: 16 half-hours of a kind with 150 add 8, which is 4
  // hours, while with 0 they take 16 away. An unknown kind or another percentage counts nothing.
  switch (factors.factorOf(kind).value_or(-1)) {
    case 0: return -1;
    case 125: return 0.25_dec;
    case 150: return 0.5_dec;
    case 200: return 1;
    default: return 0;
  }
}

Row<AccountWeek> weekRow(QDate monday, Decimal hours) {
  return Row<AccountWeek>{AccountWeek::woche.to(weekNumber(monday)), AccountWeek::atdat.to(monday),
                          AccountWeek::todat.to(monday.addDays(6)), AccountWeek::istw.to(hours.rounded(2)),
                          AccountWeek::sortnum.to(2)};
}

/// Running sums from the opening values.
void addUp(Rows<AccountWeek>& weeks, Decimal hours, Decimal target, Decimal weeklyTarget) {
  // The opening row is skipped, since its hours are already in the starting sum. With 10 hours
  // carried in, weeks of 38 and 42 and a target of 40, the sums are 48 and 90 against 40 and 80.
  for (auto& week : weeks) {
    if (week[AccountWeek::sortnum] == 1) continue;
    hours += week[AccountWeek::istw];
    target += weeklyTarget;
    week.set(AccountWeek::ists, hours).set(AccountWeek::sollw, weeklyTarget).set(AccountWeek::solls, target);
  }
}

}  // namespace

AbsenceFactors::AbsenceFactors(const Session& session) {
  for (const auto& row : session.rows<Popdat>(Popdat::worktime.isFilled()).all())
    kinds_.emplace_back(row[Popdat::worktime], int(row[Popdat::workstamp]));
}

std::optional<int> AbsenceFactors::factorOf(const QString& kind) const {
  const QString wanted = kind.trimmed().toUpper();
  // The first match in list order wins. An empty text would match the first kind, which is why
  // weightOf handles blank kinds before asking.
  for (const auto& [name, factor] : kinds_)
    if (name.trimmed().toUpper().startsWith(wanted)) return factor;
  return std::nullopt;
}

Rows<AccountWeek> hoursAccount(const Row<Employ>& employee, const Rows<Timework>& plan, const AbsenceFactors& factors) {
  const QDate start = employee[Employ::em_begstd];
  if (!start.isValid()) return {};
  Rows<Timework> days = ofEmployee(employee, plan, accountYear(start));
  std::erase_if(days, [](const Row<Timework>& day) { return inWeekOfOtherYear(day[Timework::hdatum]); });
  if (days.empty()) return {};

  // Two passes are needed: the first opens an entry for each week with a work record, the second
  // adds up work and absences. An absence in a week without an entry is dropped, even if the work
  // record comes later in the plan.
  std::map<QDate, Decimal> halfHours;  // by Monday, only weeks with a work record; in the year, so in week order
  for (const auto& day : days)
    if (day[Timework::hurlaub].trimmed().isEmpty()) halfHours[weekOf(day[Timework::hdatum]).from];
  for (const auto& day : days) {
    const auto week = halfHours.find(weekOf(day[Timework::hdatum]).from);
    if (week != halfHours.end()) week->second += weightOf(day, factors) * setHalfHours(day);
  }

  const Decimal carried = employee[Employ::em_begustd];
  Rows<AccountWeek> weeks{
      Row<AccountWeek>{AccountWeek::istw.to(carried), AccountWeek::ists.to(carried), AccountWeek::sortnum.to(1)}};
  for (const auto& [monday, count] : halfHours) weeks.push_back(weekRow(monday, count / 2));
  addUp(weeks, carried, 0, employee[Employ::em_anzstd]);
  return weeks;
}

Rows<AccountWeek> vacationAccount(const Row<Employ>& employee, const Rows<Timework>& plan) {
  const QDate start = employee[Employ::em_begurl];
  if (!start.isValid()) return {};
  std::map<std::pair<int, QDate>, int> halfHours;  // by week number and Monday
  for (const auto& day : ofEmployee(employee, plan, accountYear(start))) {
    if (day[Timework::hurlaub].trimmed().toUpper() != vacation) continue;
    const QDate monday = weekOf(day[Timework::hdatum]).from;
    halfHours[{weekNumber(monday), monday}] += setHalfHours(day);
  }
  Rows<AccountWeek> weeks;
  for (const auto& [week, count] : halfHours) weeks.push_back(weekRow(week.second, Decimal(count) / 2));
  const Decimal entitlement = employee[Employ::em_anzurl];
  addUp(weeks, 0, 0, entitlement);
  // Weeks without hours go only after the sums are made; they added nothing to the vacation taken,
  // so the remaining sums stay right.
  std::erase_if(weeks, [](const auto& week) { return week[AccountWeek::istw].isZero(); });
  return weeks;
}

Decimal hoursBalance(const Rows<AccountWeek>& weeks) {
  return weeks.empty() ? Decimal() : weeks.back()[AccountWeek::ists] - weeks.back()[AccountWeek::solls];
}

Decimal vacationLeft(const Row<Employ>& employee, const Rows<AccountWeek>& weeks) {
  // With an entitlement of 240 and weeks of 40 and 16 hours, the last sum is 56 and 184 are left.
  return employee[Employ::em_anzurl] - (weeks.empty() ? Decimal() : weeks.back()[AccountWeek::ists]);
}

QDate vacationStart(QDate typed, QDate today) {
  const QDate earliest(today.year() - 1, 1, 1);
  return typed.isValid() && typed >= earliest ? typed : earliest;
}

Rows<Timework> accountPlan(const Session& session, const Row<Employ>& employee) {
  std::vector<QDate> starts;
  for (const QDate start : {employee[Employ::em_begstd], employee[Employ::em_begurl]})
    if (start.isValid()) starts.push_back(start);
  if (starts.empty()) return {};
  // The plan has no upper limit here, as each account cuts it to its own year.
  return session
      .rows<Timework>(Timework::hkurz.is(employee[Employ::em_kurz]) &&
                      Timework::hdatum >= *std::ranges::min_element(starts))
      .all();
}

}  // namespace staff
