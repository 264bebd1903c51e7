#pragma once

#include <span>

#include "data/cursor.h"
#include "data/engine/ordering.h"

class Connection;

/// Where the saved rows of a cursor are: in a table of the database, or in memory.
class RowStore {
 public:
  /// Whether a key is for a row that is stored in the same step, or for one that stays pending and so outlives a
  /// rollback.
  enum class KeyUse { StoredAtOnce, Pending };

  explicit RowStore(TablePtr table) : table_(std::move(table)) {}
  virtual ~RowStore() = default;

  const TablePtr& table() const { return table_; }
  /// Null in memory.
  virtual Connection* connection() const = 0;

  virtual std::vector<Record> fetch(const Selection& selection) const = 0;
  virtual std::optional<Record> find(qint64 recno) const = 0;
  virtual qint64 count(const Condition& filter) const = 0;
  virtual Decimal sum(const FieldInfo& field, const Condition& filter) const = 0;

  /// Gives those keys and defaults their values that are empty.
  void complete(Record& row, KeyUse use) { complete(std::span(&row, 1), use); }
  /// The same for many rows, with the keys of each kind issued to all of them in one step.
  void complete(std::span<Record> rows, KeyUse use);
  /// Both answer the row as it is stored now. `update` writes the changed fields, or throws ConflictError.
  virtual Record insert(Record row) = 0;
  Record update(const Record& row, Force force, Compare compare);
  virtual void remove(qint64 recno) = 0;

 protected:
  /// Writes the changed fields of a row that has just been read.
  virtual void overwrite(const Record& row) = 0;
  /// Reads a row and holds it until the open transaction ends, so that no other workstation writes it meanwhile.
  virtual std::optional<Record> hold(qint64 recno) const { return find(recno); }
  /// Holds the counter of a range until the open transaction ends: another workstation that issues a key of it waits
  /// until then, and so finds the keys that this one issues.
  virtual void holdCounter(const FieldInfo&, KeyRange) {}
  /// Where the engine can, issues `count` keys apart from the open transaction, so that the issue waits for no other
  /// workstation's transaction: the last of them, or nothing. They are not given back when the transaction rolls back.
  virtual std::optional<qint64> issueApart(const FieldInfo&, KeyRange, qint64) { return std::nullopt; }
  /// The highest key of a range that was ever issued or is stored; below the range when there is none.
  virtual qint64 highestKey(const FieldInfo& field, KeyRange range) const = 0;
  virtual void noteKey(const FieldInfo& field, KeyRange range, qint64 key, KeyUse use) = 0;
  static QString counterName(const FieldInfo& field, KeyRange range);
  /// Runs the steps in one transaction: the open one, else one of their own.
  void atomically(const std::function<void()>& steps) const;

 private:
  /// The first of `count` keys in a row.
  qint64 issueKeys(const TableDef::KeyDef& key, KeyUse use, qint64 count);

  TablePtr table_;
};
