#include "calendar/planner/rules/staff_groups.h"

#include "data/tables/frame/popdat.h"

namespace calendar {

QStringList staffGroups(const Session& session) {
  QStringList groups;
  for (const Row<Popdat>& row : session.rows<Popdat>(Popdat::magruppe.isFilled()).all())
    groups << row[Popdat::magruppe];
  return groups;
}

GroupSaved saveStaffGroup(Session& session, const QString& group) {
  const QString text = group.trimmed();
  Transaction transaction{session};
  // Groups are added one workstation at a time, so that a name is stored once and two never take the same free row.
  transaction.lock(topicOf<Popdat>(), "magruppe");
  if (session.find<Popdat>(Popdat::magruppe == text)) return GroupSaved::Exists;
  auto free = session.rows<Popdat>(Popdat::magruppe.isEmpty()).firstHeld();
  if (!free) return GroupSaved::Full;
  free->set(Popdat::magruppe, text);
  session.update(*free);
  transaction.commit();
  return GroupSaved::Done;
}

void deleteStaffGroup(Session& session, const QString& group) {
  Transaction transaction{session};
  auto row = session.find<Popdat>(Popdat::magruppe == group.trimmed() && Popdat::magruppe.isFilled());
  if (!row) return;
  row->set(Popdat::magruppe, QString());
  session.update(*row);
  transaction.commit();
}

}  // namespace calendar
