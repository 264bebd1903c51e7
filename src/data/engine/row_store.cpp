/*
 * Completes new rows with keys and defaults, and merges changed rows into what is stored now, on
 * top of the reads and writes that each kind of store supplies. Both run inside `atomically`, so
 * that what is read there still holds when it is written.
 */
#include "data/engine/row_store.h"

#include "data/engine/connection.h"
#include "data/tables/common/change_stamp.h"
#include "data/typed_change.h"

namespace {

/// Every save writes the stamp, so the later one stands for both and two saves of different fields agree.
bool isChangeStamp(const FieldInfo& field) {
  return std::ranges::any_of(
      std::initializer_list<FieldInfo>{ChangeStamp::transstat, ChangeStamp::zugriffdat, ChangeStamp::zugrifftim},
      [&](const FieldInfo& stamp) { return qstricmp(stamp.name, field.name) == 0; });
}

}  // namespace

void RowStore::atomically(const std::function<void()>& steps) const {
  connection() ? connection()->inOneTransaction(steps) : steps();
}

QString RowStore::counterName(const FieldInfo& field, KeyRange range) {
  return QString(field.name).toLower() + ':' + QString::number(range.first) + '-' + QString::number(range.last);
}

// With 9 as the highest key and a count of 3, the keys are 10 to 12. An engine that issues them
// apart answers 12, from which the same 10 is reckoned back.
qint64 RowStore::issueKeys(const TableDef::KeyDef& key, KeyUse use, qint64 count) {
  const KeyRange range = key.range();
  const FieldInfo& field = table_->fields()[table_->indexOf(key.field)];
  qint64 first = 0;
  atomically([&] {
    const std::optional<qint64> apart = issueApart(field, range, count);
    if (!apart) holdCounter(field, range);
    first = apart ? *apart - count + 1 : std::max(highestKey(field, range) + 1, range.first);
    const qint64 last = first + count - 1;
    // Tested on the last key, as it is the longest: in a field of width 4, a run that ends at
    // 10000 fails as a whole.
    if (last > range.last || (field.width > 0 && QString::number(last).size() > field.width)) {
      throw Error(wordedFailure({DataFailure::CounterExhausted, {}, {table_->name, field.name}}));
    }
    // Noting the last key covers the whole run, because the next issue starts above the highest.
    if (!apart) noteKey(field, range, last, use);
  });
  return first;
}

void RowStore::complete(std::span<Record> rows, KeyUse use) {
  for (const auto& key : table_->keys) {
    const qint64 wanting =
        std::ranges::count_if(rows, [&](const Record& row) { return row.value(key.field).isEmpty(); });
    // No key is issued, and no counter held, when the rows bring their own.
    if (wanting == 0) continue;
    qint64 next = issueKeys(key, use, wanting);
    for (Record& row : rows) {
      if (row.value(key.field).isEmpty()) row.setValue(key.field, next++);
    }
  }
  for (Record& row : rows) {
    for (const auto& [field, value] : table_->defaults) {
      if (row.value(field).isEmpty()) row.setValue(field, value());
    }
  }
}

Record RowStore::update(const Record& row, Force force, Compare compare) {
  std::optional<Record> present;
  atomically([&] {
    // Held, so that another workstation's save of the row waits until this one is stored, and then compares with it.
    present = hold(row.recno());
    if (!present) throw goneMeanwhile();
    // Three states meet here: the row as the caller read it, as the caller changed it, and as it
    // is stored now. Only the caller's changes are laid over the last, so fields that others saved
    // meanwhile survive.
    const Record before = row.stored();
    QStringList contested;
    for (const FieldInfo& field : table_->fields()) {
      if (!row.isChanged(field)) continue;
      const Value& theirs = present->value(field);
      if (isContested(theirs, before.value(field), row.value(field), compare) && !isChangeStamp(field)) {
        contested << field.name;
      }
      present->setValue(field, row.value(field));
    }
    if (force == Force::No && !contested.isEmpty()) throw changedMeanwhile(*table_, row.recno(), contested);
    if (present->isChanged()) overwrite(*present);
  });
  present->markStored(row.recno());
  return *present;
}
