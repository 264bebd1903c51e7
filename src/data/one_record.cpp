/*
 * Settles at storing time whether a pending new row is still the first of its key.
 * `storeJoiningMeanwhile` opens the transaction, `joinStoredMeanwhile` locks each new row's key,
 * looks for a stored record and turns the row into a change of it, and `joinOf` picks the fields
 * to carry over. `sharedRecordKeys` stands apart and only reads, listing keys that already have
 * several records.
 */
#include "data/one_record.h"

#include <QSqlQuery>

#include "data/engine/connection.h"
#include "data/engine/stored_rows.h"
#include "data/typed_change.h"

namespace {

/// The fields that this workstation set on its new row, and the other's record where it set them too.
struct Join {
  std::vector<FieldInfo> set;
  QStringList contested;
};

// Compares three values per field: the stored record's, the new row's before it was edited, and
// the one set here. If both workstations set 8 the field joins quietly; 8 here and 9 there is
// contested.
Join joinOf(const Record& made, const Record& stored, const std::vector<FieldInfo>& key) {
  Join join;
  const Record blank = made.stored();
  for (const FieldInfo& field : made.table().fields()) {
    // Key fields are left out, as the record was found by their equality.
    if (!made.isChanged(field) ||
        std::ranges::any_of(key, [&](const FieldInfo& own) { return own.hash == field.hash; }))
      continue;
    join.set.push_back(field);
    if (isContested(stored.value(field), blank.value(field), made.value(field), Compare::Derived))
      join.contested << field.name;
  }
  return join;
}

// Throws on an empty key, so callers may use `key.front()` unchecked.
const std::vector<FieldInfo>& declaredKey(const TableDef& table) {
  if (table.oneRecordKey.empty()) throw Error("The table " + table.name + " declares no fields of one record.");
  return table.oneRecordKey;
}

}  // namespace

void holdRecordKey(const Transaction& transaction, const Record& made) {
  const std::vector<FieldInfo>& key = declaredKey(made.table());
  QStringList keyText;
  for (const FieldInfo& field : key) keyText << made.value(field).toText();
  // The topic is the first key field, the text all values in declared order, such as "12/3".
  // Makers exclude each other only if both come out the same.
  transaction.lock(LockTopic(made.table(), key.front()), keyText.join('/'));
}

void joinStoredMeanwhile(const Session& session, const Transaction& transaction, const AnyCursor& cursor) {
  const std::vector<FieldInfo>& key = declaredKey(cursor.table());
  for (const Record& made : cursor.newRecords()) {
    Condition same;
    for (const FieldInfo& field : key) same &= Condition(field, Condition::Test::Equal, {made.value(field)});
    // Locked before the query: otherwise another maker could store its record between the look and
    // the write.
    holdRecordKey(transaction, made);
    AnyQuery query(session.database(), made.tablePtr(), same);
    query.setLimit(1);
    const std::vector<Record> stored = query.heldRecords();
    if (stored.empty()) continue;
    const Join join = joinOf(made, stored.front(), key);
    if (!join.contested.isEmpty()) throw changedMeanwhile(made.table(), stored.front().recno(), join.contested);
    cursor.go(made.recno());
    // The pending row has to go, or it would be stored beside the record it joins.
    cursor.newtabledelete();
    cursor.go(stored.front().recno());
    for (const FieldInfo& field : join.set) cursor.setValue(field, made.value(field));
  }
}

void storeJoiningMeanwhile(Session& session, const AnyCursor& cursor) {
  Transaction transaction{session};
  joinStoredMeanwhile(session, transaction, cursor);
  // Written before the commit, while the keys are still held. A conflict thrown above reaches
  // neither step.
  cursor.newtableupdate();
  transaction.commit();
}

std::vector<SharedRecordKey> sharedRecordKeys(const Session& session, const TablePtr& table) {
  QStringList columns;
  for (const FieldInfo& field : declaredKey(*table)) columns << field.name;
  // With two key fields, columns 0 and 1 are the values, 2 the first record number and 3 the
  // count. SQL groups NULLs together, so records without a value count as sharing one.
  const QString select =
      QString("SELECT %1, MIN(recno), COUNT(*) FROM {%2} GROUP BY %1 HAVING COUNT(*) > 1 ORDER BY MIN(recno)")
          .arg(columns.join(", "), table->name);
  std::vector<SharedRecordKey> shared;
  session.database().connection().read({withTablesResolved(select, session.database())}, [&](const QSqlQuery& query) {
    SharedRecordKey& key = shared.emplace_back();
    for (int column = 0; column < columns.size(); ++column) key.values << query.value(column).toString().trimmed();
    key.firstRecno = query.value(int(columns.size())).toLongLong();
    key.records = query.value(int(columns.size()) + 1).toLongLong();
  });
  return shared;
}
