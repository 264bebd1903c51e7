/*
 * Saving goes by a three-way comparison of what the window showed, what is stored now and what was
 * typed. `holdTyped` holds the row and lets `takeTyped` settle it field by field: the typed value
 * goes in, the stored one stays, or the whole row is put back and a ConflictError thrown.
 */
#include "data/typed_change.h"

ConflictError goneMeanwhile() { return ConflictError("Der Datensatz wurde inzwischen an anderer Stelle gelöscht."); }

ConflictError changedMeanwhile(const TableDef& table, qint64 recno, const QStringList& fields) {
  return ConflictError("Der Datensatz wurde inzwischen an anderer Stelle geändert.", table.name, recno, fields);
}

ConflictError reworded(const ConflictError& conflict, const QString& told) {
  // A record number of 0 marks a row that is gone, whose text is not replaced.
  if (conflict.recno() == 0 || told.isEmpty()) return conflict;
  return ConflictError(told, conflict.table(), conflict.recno());
}

void tellingConflict(const std::function<void()>& store, const QString& told) {
  try {
    store();
  } catch (const ConflictError& conflict) {
    throw reworded(conflict, told);
  }
}

bool isContested(const Value& now, const Value& shown, const Value& mine, Compare compare) {
  return now != shown && !(compare == Compare::Derived && now == mine);
}

namespace {

/// Takes the typed values into the row as it is held now.
void takeTyped(Record& held, const Record& shown, const TypedChange& change) {
  // `present` stays as the row was held while `held` changes, so that each comparison, both
  // callbacks and the way back see the same row.
  const Record before = shown.stored();
  const Record present = held;
  for (const Assignment& typed : change.values) {
    const Value& was = before.value(typed.field);
    const Value& now = present.value(typed.field);
    held.setValue(typed.field, typed.value);
    // Read back from the row, so that the comparison uses the value as the row gives it, not as it
    // was typed.
    const Value mine = held.value(typed.field);
    // Shown 5, typed 7: a stored 5 takes the 7. A stored 6 is contested, and so is a stored 7,
    // except under `Compare::Derived`.
    if (mine != was && !isContested(now, was, mine, change.compare)) continue;
    held.setValue(typed.field, now);
    if (mine == was || (change.keepsStored && change.keepsStored(present, typed.field))) continue;
    // Also undoes the fields that earlier rounds took, so that a refusal leaves no half-changed
    // row.
    held = present;
    throw reworded(changedMeanwhile(shown.table(), shown.recno(), {typed.field.name}),
                   change.refusal ? change.refusal(present, typed.field) : QString());
  }
}

}  // namespace

Record holdTyped(const Session& session, const Record& shown, const TypedChange& change) {
  std::optional<Record> held = session.hold(shown.tablePtr(), shown.recno());
  if (!held) throw change.gone.isEmpty() ? goneMeanwhile() : ConflictError(change.gone);
  takeTyped(*held, shown, change);
  return *held;
}

std::vector<Assignment> typedValues(const Record& row) {
  std::vector<Assignment> values;
  for (const FieldInfo& field : row.table().fields())
    if (row.isChanged(field)) values.push_back({field, row.value(field)});
  return values;
}
