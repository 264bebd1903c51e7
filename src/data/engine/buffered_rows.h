#pragma once

#include "data/engine/memory_rows.h"

/// The rows of a store as one cursor sees them: with its pending changes, new rows and deletions laid over them.
class BufferedRows {
 public:
  /// What saving has made of one pending row. A deletion has no `after`.
  struct Saved {
    Record before;
    std::optional<Record> after;
  };

  explicit BufferedRows(std::unique_ptr<RowStore> store) : store_(std::move(store)) {}
  RowStore& store() const { return *store_; }

  std::vector<Record> fetch(const Selection& selection) const;
  /// Reads a row afresh and keeps its pending changes.
  std::optional<Record> reread(qint64 recno);
  qint64 count(const Condition& filter) const;
  Decimal sum(const FieldInfo& field, const Condition& filter) const;

  /// Gives a new row its provisional record number.
  Record append(Record row);
  void change(const Record& row);
  void remove(const Record& row);
  void revert(qint64 recno);
  void revertAll();
  bool hasChanges() const { return !changed_.rows().empty() || !deleted_.empty(); }
  const Record* pending(qint64 recno) const { return changed_.find(recno); }
  /// The pending new rows, in the order of their appending.
  std::vector<Record> newRows() const {
    // They are numbered down from -1, so the latest comes first.
    std::vector<Record> rows;
    for (auto row = changed_.rows().begin(); row != changed_.rows().end() && row->first < 0; ++row)
      rows.push_back(row->second);
    std::ranges::reverse(rows);
    return rows;
  }

  /// Stores what is pending, of one row or of all; all of it or nothing.
  std::vector<Saved> save(std::optional<qint64> only, Force force);
  /// Stores some fields of a pending row.
  Saved saveFields(const Record& row, const std::vector<FieldInfo>& fields, Force force);
  /// Makes a saved row pending again, with what has been done to it since.
  void restore(const Saved& saved);

 private:
  bool hides(qint64 recno) const { return changed_.find(recno) || deleted_.contains(recno); }
  /// How many stored rows the pending changes hide, counted up to `most`.
  qint64 hiddenRows(qint64 most) const;
  std::vector<Record> fetchUntouched(Selection selection, const std::optional<Position>& end) const;
  /// Calls `add` with -1 for each stored row that pending changes hide, and with 1 for each pending row.
  void forEachCorrection(const Condition& filter, const std::function<void(const Record&, int sign)>& add) const;

  std::unique_ptr<RowStore> store_;
  RowSet changed_;
  std::map<qint64, Record> deleted_;
  qint64 lastNewRecno_ = 0;
};
