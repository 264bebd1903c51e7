#pragma once

#include "data/engine/buffered_rows.h"

/// What the copies of one cursor share: its rows, order, filter and current record.
class CursorState : public std::enable_shared_from_this<CursorState> {
 public:
  using Change = AnyCursor::Change;

  /// The tie to the parent cursor that this one follows.
  struct Link {
    AnyCursor parent;
    FieldInfo parentField;
    FieldInfo ownField;
    /// The parent's value; none while the parent has no record.
    std::optional<Value> value;
    /// Owns the listener on the parent.
    QObject listener{};
  };

  explicit CursorState(std::unique_ptr<RowStore> store);

  const TablePtr& table() const { return rows.store().table(); }
  bool eof() const { return current.recno() == 0; }
  /// The filter together with the link's condition.
  Condition scope() const;
  /// The rows in scope beyond a row, or from the start when it is null.
  Selection beyond(const Record* row, Direction direction, qint64 limit) const;
  /// The part of the table with these fields and the keys of the present order, for reading rows that need no
  /// others; the whole table when the order is computed or the rows are in memory.
  TablePtr partWith(const std::vector<FieldInfo>& fields) const;
  std::optional<Record> firstOf(Selection selection);
  /// The row after this one, else the one before it.
  std::optional<Record> neighbourOf(const Record& row);

  /// Makes a row current, or none; `rowsChanged` announces that as well. Answers whether there was a row.
  bool moveTo(std::optional<Record> row, bool rowsChanged = false);
  bool moveToFirst(bool rowsChanged = false) {
    return moveTo(firstOf(beyond(nullptr, Direction::Ascending, 1)), rowsChanged);
  }
  /// Reads the current record again; when it is gone, its neighbour becomes current, and when there were no rows,
  /// the first that has come.
  bool refresh();
  void edit(const std::function<void(Record&)>& change);
  void follow(const AnyCursor& parent, const FieldInfo& parentField, const FieldInfo& ownField);
  /// Takes note of rows that were stored, and of how to make them pending again after a rollback.
  void adopt(std::vector<BufferedRows::Saved> saved);

  BufferedRows rows;
  Ordering ordering;
  Condition filter;
  std::unique_ptr<Link> link;
  /// At the end of the rows, an empty one without record number.
  Record current;
  Event<Change> changed;

 private:
  /// Rows have changed, and this is what has become of the current one, if there is one.
  bool stayOn(const Record& row);
  std::optional<Value> parentValue() const;
  /// The place of a row in the present order. A row of a part of the table that lacks the order's keys, since it was
  /// read for another order, is read whole for it; when it is gone, its place is the start.
  std::optional<Position> placeOf(const Record& row) const;
  void restore(const std::vector<BufferedRows::Saved>& saved) noexcept;

  Record blank_;
  /// No record is current for want of any, not because a seek has missed.
  bool hadNoRows_ = false;
};
