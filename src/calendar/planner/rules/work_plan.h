#pragma once

#include <QStringList>
#include <map>

#include "core/dates.h"
#include "data/session.h"
#include "data/tables/staff/timeplan.h"
#include "data/tables/staff/timework.h"

namespace calendar {

/// The overlay list of the work-time mode: "Arbeitszeiten", "Urlaub", then every further kind of `popdat.worktime`.
QStringList workTimeKinds(const Session& session);
/// The kinds that a half hour can be marked as: "Urlaub", then every kind of `popdat.worktime`.
QStringList absenceKinds(const Session& session);
/// How a kind is stored: its first 10 characters in capitals; "Arbeitszeiten" and "" are the worked time itself.
QString storedKind(const QString& kind);
/// What a marked half hour of a kind adds to the week's half hours: 1 for worked time, else by `workstamp` (0 takes
/// one off, 100 nothing, 125 a quarter ...); a kind that the list lacks takes one off, "AZ-OKAY" nothing.
double halfHourWeight(const Session& session, const QString& kind);

/// The half hours that a grid from `fromHour` to `toHour` shows, by their end in minutes after midnight.
std::vector<int> halfHourEnds(int fromHour, int toHour);

/// One half hour as the plan shows it.
struct HalfHour {
  bool marked = false;  // worked or taken by a kind
  bool worked = false;
  QStringList kinds;  // the absence kinds set on it, as the list names them
};
using DayPlan = std::map<int, HalfHour>;

/// The plan of an employee's day over the given half hours, for the worked time and the kinds, pending changes of
/// the cursor included.
DayPlan dayPlan(const Cursor<Timework>& plan, QDate day, const QString& code, const QStringList& kinds,
                const std::vector<int>& ends);
/// The week's worked hours: each marked half hour and kind by its weight, halved.
double weekHours(const Session& session, const std::vector<DayPlan>& days);

/// Records one half hour (`addtimework`): the worked time, or with a kind the kind's flag, takes `marked`; a click on a
/// cell that shows a kind (origin 1) clears that kind. The row of day, employee and kind is appended when missing;
/// nothing is stored, the cursor keeps the change until its window saves.
void addtimework(const Cursor<Timework>& plan, QDate day, const QString& code, int endMinutes, bool marked,
                 const QString& kind, int origin);

/// Stores a week as the template `name` (`savetimeplan`): seven `timeplan` rows, a half hour set where `marked` says
/// so, whatever marks it. Stored at once.
void savetimeplan(Session& session, const QString& name, QDate monday, const std::vector<DayPlan>& days);

}  // namespace calendar
