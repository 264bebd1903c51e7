#include "data/engine/row_store.h"

#include "data/engine/connection.h"
#include "data/tables/common/change_stamp.h"

namespace {

/// Every save writes the stamp, so the later one stands for both and two saves of different fields agree.
bool isChangeStamp(const FieldInfo& field) {
  return std::ranges::any_of(
      std::initializer_list<FieldInfo>{ChangeStamp::transstat, ChangeStamp::zugriffdat, ChangeStamp::zugrifftim},
      [&](const FieldInfo& stamp) { return qstricmp(stamp.name, field.name) == 0; });
}

}  // namespace

void RowStore::atomically(const std::function<void()>& steps) const {
  connection() ? connection()->inWritersTurn(steps) : steps();
}

QString RowStore::counterName(const FieldInfo& field, KeyRange range) {
  return QString(field.name).toLower() + ':' + QString::number(range.first) + '-' + QString::number(range.last);
}

qint64 RowStore::issueKey(const TableDef::KeyDef& key, KeyUse use) {
  const KeyRange range = key.range();
  const FieldInfo& field = table_->fields()[table_->indexOf(key.field)];
  qint64 number = 0;
  atomically([&] {
    number = std::max(highestKey(field, range) + 1, range.first);
    if (number > range.last || (field.width > 0 && QString::number(number).size() > field.width)) {
      throw Error(QString("Der Nummernkreis für %1.%2 ist erschöpft.").arg(table_->name, field.name));
    }
    noteKey(field, range, number, use);
  });
  return number;
}

void RowStore::complete(Record& row, KeyUse use) {
  for (const auto& key : table_->keys) {
    if (row.value(key.field).isEmpty()) row.setValue(key.field, issueKey(key, use));
  }
  for (const auto& [field, value] : table_->defaults) {
    if (row.value(field).isEmpty()) row.setValue(field, value());
  }
}

Record RowStore::update(const Record& row, Force force) {
  std::optional<Record> present;
  atomically([&] {
    present = find(row.recno());
    if (!present) {
      throw ConflictError(QString("Der Datensatz (%1) wurde inzwischen an anderer Stelle gelöscht.").arg(table_->name));
    }
    const Record before = row.stored();
    QStringList contested;
    for (const FieldInfo& field : table_->fields()) {
      if (!row.isChanged(field)) continue;
      const Value& theirs = present->value(field);
      if (theirs != before.value(field) && theirs != row.value(field) && !isChangeStamp(field)) {
        contested << field.name;
      }
      present->setValue(field, row.value(field));
    }
    if (force == Force::No && !contested.isEmpty()) {
      throw ConflictError(QString("Der Datensatz wurde inzwischen an anderer Stelle geändert (%1: %2).")
                              .arg(table_->name, contested.join(", ")),
                          table_->name, row.recno());
    }
    if (present->isChanged()) overwrite(*present);
  });
  present->markStored(row.recno());
  return *present;
}
