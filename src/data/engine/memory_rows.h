#pragma once

#include <list>

#include "data/engine/row_store.h"

/// Rows in memory by their record numbers. It keeps an index for each of the orders that were last asked for.
class RowSet {
 public:
  const std::map<qint64, Record>& rows() const { return rows_; }
  const Record* find(qint64 recno) const;
  void put(const Record& row);
  void erase(qint64 recno);
  void clear();
  std::vector<Record> fetch(const Selection& selection) const;

 private:
  struct SortedRows {
    using Entries = std::map<Position, const Record*, Ordering>;
    explicit SortedRows(const Ordering& ordering) : ordering(ordering), entries(ordering) {}

    Ordering ordering;
    Entries entries;
    std::unordered_map<qint64, Entries::iterator> places;
    /// The rows that have come, gone or changed since the index was last used.
    std::set<qint64> stale;
  };
  const SortedRows& sortedBy(const Ordering& ordering) const;
  std::vector<Record> fetchStored(const Selection& selection) const;

  std::map<qint64, Record> rows_;
  mutable std::list<SortedRows> indexes_;
};

/// The saved rows of a working list.
class MemoryRows : public RowStore {
 public:
  using RowStore::RowStore;

  /// The rows keep their record numbers when they have different ones, else they are numbered from 1.
  void replaceAll(std::vector<Record> rows);

  Connection* connection() const override { return nullptr; }
  std::vector<Record> fetch(const Selection& selection) const override { return rows_.fetch(selection); }
  std::optional<Record> find(qint64 recno) const override;
  qint64 count(const Condition& filter) const override;
  Decimal sum(const FieldInfo& field, const Condition& filter) const override;
  Record insert(Record row) override;
  void remove(qint64 recno) override { rows_.erase(recno); }

 private:
  void overwrite(const Record& row) override;
  qint64 highestKey(const FieldInfo& field, KeyRange range) const override;
  void noteKey(const FieldInfo& field, KeyRange range, qint64 key, KeyUse use) override;
  void keep(Record row, qint64 recno);

  RowSet rows_;
  qint64 lastRecno_ = 0;
  QHash<QString, qint64> issued_;
  /// For each key field, the numbers that rows have or had in it.
  std::map<quint64, std::set<qint64>> usedKeys_;
};
