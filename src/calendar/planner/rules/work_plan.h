#pragma once

#include <QColor>
#include <QStringList>
#include <map>

#include "core/dates.h"
#include "data/session.h"
#include "data/tables/staff/timeplan.h"
#include "data/tables/staff/timework.h"
#include "reports/report_data.h"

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
/// so, whatever marks it. A template of that name is replaced. Stored at once.
void savetimeplan(Session& session, const QString& name, QDate monday, const std::vector<DayPlan>& days);

/// The names of the stored templates, trimmed, each once and in ascending order.
QStringList timeplanNames(const Session& session);
/// Whether a template of that name (trimmed, exact letter case) is stored.
bool hasTimeplan(const Session& session, const QString& name);
/// Deletes every row of the template (`delplan`). Stored at once.
void deleteTimeplan(Session& session, const QString& name);
/// Gives every row of the template `from` the name `to`, unless it is empty or the same. Stored at once.
bool renameTimeplan(Session& session, const QString& from, const QString& to);

/// Lays the template `name` into the week from `monday` (`saveplantowork`): within the half hours `ends`, the worked
/// time of each day that the template has takes the template's flags, and where the day showed exactly one kind on a
/// half hour, that kind's flag is cleared. `shown` is the week as shown before, one day plan per day. Pending in the
/// cursor until its window saves.
void saveplantowork(const Session& session, const Cursor<Timework>& plan, const QString& name, QDate monday,
                    const QString& code, const std::vector<int>& ends, const std::vector<DayPlan>& shown);

/// The week as shown, for the layout `weekplan`: for each day dd (00 to 06) and half hour ending HH:MM, the colour
/// `Tdd_HH_MM` (the employee's where marked, else white) and the kinds `Ldd_HH_MM`, and `SHH_MM` true for the shown
/// half hours; the days as `gaKWoche`, the captions as `gcWoche` and `gcWeekHours`. The layout stays as delivered.
ReportData weekPlanReport(QDate monday, const std::vector<DayPlan>& days, const QColor& colour, const QString& week,
                          const QString& hours);

}  // namespace calendar
