#pragma once

#include "data/session.h"
#include "data/tables/frame/employ.h"
#include "data/tables/staff/timework.h"

// The hours and the vacation account of an employee, computed afresh from the work plan: weeks of planned hours
// against a weekly target, and weeks of vacation against the year's entitlement.

namespace staff {

/// A week of an account; the hours account opens with a row of week 0 that holds the hours carried in.
struct AccountWeek {
  FIELDS(AccountWeek);
  INT_FIELD(woche, 2);
  DATE_FIELD(atdat);  // Monday
  DATE_FIELD(todat);  // Sunday
  DECIMAL_FIELD(istw, 9, 2);  // hours of the week, and their running sum
  DECIMAL_FIELD(ists, 9, 2);
  DECIMAL_FIELD(sollw, 9, 2);  // target of the week, and its running sum
  DECIMAL_FIELD(solls, 9, 2);
  INT_FIELD(sortnum, 1);  // 1 for the opening row
  TEXT_FIELD(hurlaub, 10);
};

/// The weight of each absence kind in percent, as the kinds' list gives it; a kind is found by the beginning of its
/// name, in any letter case.
class AbsenceFactors {
 public:
  explicit AbsenceFactors(const Session& session);
  AbsenceFactors(std::vector<std::pair<QString, int>> kinds) : kinds_(std::move(kinds)) {}
  std::optional<int> factorOf(const QString& kind) const;

 private:
  std::vector<std::pair<QString, int>> kinds_;
};

/// From `em_begstd` to the end of its year. Every half-hour of the day counts, whatever the plan shows.
Rows<AccountWeek> hoursAccount(const Row<Employ>& employee, const Rows<Timework>& plan, const AbsenceFactors& factors);
/// From `em_begurl` to the end of its year; weeks without vacation are left out.
Rows<AccountWeek> vacationAccount(const Row<Employ>& employee, const Rows<Timework>& plan);

/// The balance of the hours account; 0 without rows.
Decimal hoursBalance(const Rows<AccountWeek>& weeks);
/// The vacation left.
Decimal vacationLeft(const Row<Employ>& employee, const Rows<AccountWeek>& weeks);
/// The vacation account's start as it is kept: an empty or older date becomes 1 January of last year.
QDate vacationStart(QDate typed, QDate today);

/// The employee's day plans from the earlier of the two account starts on.
Rows<Timework> accountPlan(const Session& session, const Row<Employ>& employee);

}  // namespace staff
