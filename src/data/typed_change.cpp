#include "data/typed_change.h"

#include "data/errors.h"

bool isContested(const Value& now, const Value& shown, const Value& mine, Compare compare) {
  return now != shown && !(compare == Compare::Derived && now == mine);
}

Record holdTyped(const Session& session, const Record& shown, const TypedChange& change) {
  std::optional<Record> held = session.hold(shown.tablePtr(), shown.recno());
  if (!held) {
    const QString& table = shown.table().name;
    throw ConflictError(QString("Der Datensatz (%1) wurde inzwischen an anderer Stelle gelöscht.").arg(table), table,
                        shown.recno());
  }
  takeTyped(*held, shown, change);
  return *held;
}

void takeTyped(Record& held, const Record& shown, const TypedChange& change) {
  const Record before = shown.stored();
  const Record present = held;
  for (const Assignment& typed : change.values) {
    const Value& was = before.value(typed.field);
    const Value& now = present.value(typed.field);
    held.setValue(typed.field, typed.value);
    const Value mine = held.value(typed.field);
    if (mine != was && !isContested(now, was, mine, change.compare)) continue;
    held.setValue(typed.field, now);
    if (mine == was || (change.keepsStored && change.keepsStored(present, typed.field))) continue;
    held = present;
    const QString& table = shown.table().name;
    throw ConflictError(change.refusal ? change.refusal(present, typed.field)
                                       : QString("Der Datensatz wurde inzwischen an anderer Stelle geändert (%1: %2).")
                                             .arg(table, typed.field.name),
                        table, shown.recno());
  }
}

std::vector<Assignment> typedValues(const Record& row) {
  std::vector<Assignment> values;
  for (const FieldInfo& field : row.table().fields())
    if (row.isChanged(field)) values.push_back({field, row.value(field)});
  return values;
}
