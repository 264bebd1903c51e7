#pragma once

#include "calendar/planner/rules/shown_rows.h"
#include "data/tables/frame/employ.h"

namespace calendar {

/// Lays overlapping timed entries of one day and column side by side: a group of n entries that overlap one another,
/// directly or through others, takes n places, one for each. `columnOf` names the column of an entry.
void layOutOverlaps(std::vector<Entry>& entries, const std::function<int(const Entry&)>& columnOf = {});
/// The week views' rule: the timed entries of an appointment that begins on a day of the week are laid out with the
/// others that begin on that day, whichever day they stand on. An entry overlaps another appointment of its begin day,
/// full-day ones included, when each ends after the other begins, each taken as the part of the day on which it
/// stands, with that day's date; entries that overlap none stand alone. Overlapping
/// ones take the places 1, 2, ... in the order of begin, end and number, a place that begins at or after the latest end
/// so far starts a new group, and every member of a group counts as many places as its highest one. Entries that
/// began before the week keep 1 of 1.
void weekOverlaps(std::vector<Entry>& entries, QDate firstDay);
/// The second day view's rule: an entry overlaps when it begins strictly within another of its day and column, or
/// ends within one or at its begin or end, so of two back-to-back entries only the earlier does. Overlapping entries,
/// taken by begin and longer first, take place 1 (left) and 2 (right) in turn through the column, with 2 places; the
/// others keep 1 of 1.
void alternateOverlaps(std::vector<Entry>& entries, const std::function<int(const Entry&)>& columnOf);

/// A column of the day view: an employee, a room, or the last one for everyone else.
struct PlannerColumn {
  QString code;  // `em_kurz`; the room's name in room mode
  QString caption;
  QString colour;  // "RGB(r,g,b)"; empty for none
  bool general = false;  // "Allgemein"
};

/// The employees shown in the branch's planner, by `sortnum`, and last "Allgemein". Branch 0 means all branches.
std::vector<PlannerColumn> staffColumns(const Session& session, int branch, const QStringList& only = {});
/// The calendar employees whose main branch is the branch, by `sortnum`; then the further staff of the day, each group
/// by code: those with a work-plan entry in the branch, then those with an appointment of the branch on that day. Last
/// "Allgemein".
std::vector<PlannerColumn> mainBranchColumns(const Session& session, int branch, QDate day);
/// Whether an employee works in a branch: a whole number of `em_cfil`, or any branch for an empty list.
bool worksIn(const Row<Employ>& employee, int branch);
/// The columns in which an entry stands: those of its employee and participants; the general column for rows with
/// "Allgemein", "Sonstige", "ALL", no code, or a code that has no column of its own.
QList<int> columnsOf(const Entry& entry, const std::vector<PlannerColumn>& columns);

/// The employee whose colour or name a code takes: an equal code first, then the first whose code begins with it. An
/// empty code matches nobody.
std::optional<Row<Employ>> employeeOfCode(const Session& session, const QString& code);
/// The same, among employees read before in the order of `sortnum`.
std::optional<Row<Employ>> employeeOfCode(const Rows<Employ>& staff, const QString& code);
/// All employees in the order of `sortnum`, for `employeeOfCode`.
Rows<Employ> staffBySortnum(const Session& session);

}  // namespace calendar
