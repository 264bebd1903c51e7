#pragma once

#include "core/dates.h"
#include "data/session.h"
#include "data/tables/staff/zeiterfass.h"

// The time clock: work, breaks and errands of one employee as records of `zeiterfass`. Work is open while its going
// is empty; a break or errand starts with the going and is open while its coming is empty. Every action writes at
// once.

namespace staff {

inline constexpr char workKind[] = "Arbeit";
inline constexpr char breakKind[] = "Pause";
inline constexpr char errandKind[] = "Dienstgang";

enum class ClockAction { StartWork, EndWork, StartBreak, EndBreak, StartErrand, EndErrand };

/// Who clocks, and what new records get.
struct Clocker {
  /// Surname, first name and title, as the records show it.
  QString name;
  QString code;
  qint64 percent = 100;
  QString kindOfHours = "Normal-AZ";
  /// Surname and first name, as the name box shows them.
  QString shownName = {};
};

/// Runs one action and answers the record it wrote. A refusal is thrown with the message for the user and writes
/// nothing. A shift still open from yesterday ends at 23:59:00, and its copy runs from midnight to now.
Row<Zeiterfass> clock(Session& session, ClockAction action, const Clocker& clocker);

/// One employee's records on these days, by the whole short code.
Condition clockedOn(const QString& code, Period days, bool withErrands);

/// Records written without a branch get their employee's main branch; records that have one keep it.
void fillMissingBranches(Session& session);

}  // namespace staff
