#include "calendar/planner/rules/staff_groups.h"

#include "data/tables/frame/popdat.h"

namespace calendar {
namespace {

/// The cells that hold a group as the program writes it, trimmed: older data may hold it with blanks around it.
Rows<Popdat> cellsOf(const Session& session, const QString& group) {
  Rows<Popdat> cells = session.rows<Popdat>(Popdat::magruppe.is(group)).held();
  std::erase_if(cells, [&](const Row<Popdat>& row) { return row[Popdat::magruppe].trimmed() != group; });
  return cells;
}

}  // namespace

QStringList staffGroups(const Session& session) {
  QStringList groups;
  for (const Row<Popdat>& row : session.rows<Popdat>(Popdat::magruppe.isFilled()).all())
    groups << row[Popdat::magruppe].trimmed();
  groups.removeDuplicates();
  return groups;
}

GroupSaved saveStaffGroup(Session& session, const QString& group) {
  const QString text = group.trimmed();
  Transaction transaction{session};
  // Groups are added one workstation at a time, so that a name is stored once and two never take the same free row.
  transaction.lock(topicOf<Popdat>(), "magruppe");
  if (!cellsOf(session, text).empty()) return GroupSaved::Exists;
  auto free = session.rows<Popdat>(Popdat::magruppe.isEmpty()).firstHeld();
  if (!free) return GroupSaved::Full;
  free->set(Popdat::magruppe, text);
  session.update(*free);
  transaction.commit();
  return GroupSaved::Done;
}

void deleteStaffGroup(Session& session, const QString& group) {
  const QString text = group.trimmed();
  if (text.isEmpty()) return;
  Transaction transaction{session};
  Rows<Popdat> cells = cellsOf(session, text);
  for (Row<Popdat>& row : cells) row.set(Popdat::magruppe, QString());
  session.update(cells);
  transaction.commit();
}

}  // namespace calendar
