#pragma once

#include "core/event.h"
#include "data/row.h"

class CursorState;

/// Whether saving writes over a field that someone else has changed meanwhile.
enum class Force { No, Yes };
/// What a save that does not force takes as a conflict: a field changed here that another workstation has changed
/// meanwhile, or only one that it has changed to another value.
enum class Compare {
  /// A value typed over one shown, which is stored only where the row still holds what was shown: a cursor's changes.
  Typed,
  /// A value derived from what was read, which every workstation derives alike: a rule's row.
  Derived,
};
enum class Direction { Ascending, Descending };

/// A place in a table or working list: current record, order, filter and pending changes. Windows bind their controls
/// to cursors. A cursor is a handle: its copies are the same cursor. Cursor<T> adds the fields' types.
///
/// Changes, new rows and deletions stay pending, for any number of rows, until `newtableupdate` or `ftablerevert`.
/// Moving, seeking, sums and `records` see them. In a working list they take effect in the same way, but are stored in
/// memory only.
class AnyCursor {
 public:
  /// What a listener is told: the current record is another one or was read again; a field of it was set; or rows
  /// came, went or changed their places.
  enum class Change { Moved, Edited, Rows };

  /// No cursor at all; only `isOpen` and assignment may be used.
  AnyCursor() = default;
  explicit AnyCursor(std::shared_ptr<CursorState> state) : state_(std::move(state)) {}
  /// A working list in memory, standing on its first row. The rows keep their record numbers when they have
  /// different ones, else they are numbered from 1.
  static AnyCursor workingList(TablePtr table, std::vector<Record> rows = {});

  bool isOpen() const { return state_ != nullptr; }
  bool operator==(const AnyCursor& other) const { return state_ == other.state_; }
  const TableDef& table() const;
  bool isWorkingList() const;
  Event<Change>& changed() const;

  // The current record

  /// No record is current: the table is empty, a seek missed or a step went beyond an end. Fields then read as empty,
  /// and setting one is a DataError.
  bool eof() const;
  qint64 recno() const;
  const Record& record() const;
  const Value& value(const FieldInfo& field) const { return record().value(field); }
  void setValue(const FieldInfo& field, const Value& value) const;
  void assign(const std::vector<Assignment>& assignments) const;
  /// Takes the fields of equal name, except the keys that the table issues.
  void copyFrom(const Record& source, const std::vector<FieldInfo>& except = {}) const;

  // Moving. Each answers whether a record is current afterwards, and reads that record afresh.

  bool first() const;
  bool last() const;
  bool next() const;
  bool prior() const;
  /// Also to a record outside the filter.
  bool go(qint64 recno) const;
  void goEof() const;
  /// The first record, in the present order, that meets the condition.
  bool locate(const Condition& condition) const;
  /// Reads the current record again, keeping its pending changes, and tells the listeners that rows may have changed.
  /// Call it after writing to the table past the cursor. When the record is gone, its neighbour becomes current; a
  /// cursor that had no rows goes to the first.
  bool requery() const;

  // Order and filter. Setting either leaves the current record alone; `setFilter` then goes to the first.

  void sortBy(std::vector<SortKey> keys) const;
  const std::vector<SortKey>& sortKeys() const;
  void setFilter(const Condition& filter) const;
  const Condition& filter() const;
  /// Keeps this cursor filtered to the rows whose `ownField` equals the parent's `parentField`, on the first of them.
  /// New rows take that value.
  void follow(const AnyCursor& parent, const FieldInfo& parentField, const FieldInfo& ownField) const;

  // Many rows, in the present order and filter, without moving

  std::vector<Record> records() const;
  /// Up to `count` rows after, or before, a row; from the start, or the end, when it is null. Both come in the present
  /// order and cost an index seek. Given `only`, the stored rows of a wide table are read with just those fields and
  /// the order's keys, and lack all others; the row may be such a one too.
  std::vector<Record> recordsAfter(const Record* row, int count, const std::vector<FieldInfo>& only = {}) const;
  std::vector<Record> recordsBefore(const Record* row, int count, const std::vector<FieldInfo>& only = {}) const;
  qint64 count() const;
  bool isEmpty() const;
  Decimal sum(const FieldInfo& field) const;

  // Changing

  /// A pending new row with the table's defaults and freshly issued keys; it becomes current.
  void newappendblank() const;
  /// `newappendblank`, then the fields of equal name that are not empty.
  void append(const Record& source) const { append(std::vector{source}); }
  /// The same for many rows, all or none: their keys are issued in one step and the listeners hear of them once. The
  /// last one becomes current.
  void append(const std::vector<Record>& sources) const;
  /// Deletes the current record, pending; the next one, else the one before, becomes current.
  void newtabledelete() const;
  void newtabledelete(const Condition& condition) const;
  /// Replaces all rows of a working list and goes to the first.
  void setRecords(std::vector<Record> rows) const;

  bool hasChanges() const;
  /// The pending new rows, in the order of their appending, within the filter or not.
  std::vector<Record> newRecords() const;
  /// The current record is a pending new row.
  bool isNew() const;
  /// The current record is new and holds only what it got at append.
  bool isNewAndEmpty() const;
  /// Stores all pending changes in one transaction, of each row only the changed fields. Throws ConflictError or
  /// DataError and keeps them pending then; they also become pending again when an outer transaction rolls back.
  void newtableupdate(Force force = Force::No) const;
  /// The same for the current record alone.
  void ftableupdate(Force force = Force::No) const;
  /// The same for these fields of the current, already stored record; its other changes stay pending.
  void storeFields(const std::vector<FieldInfo>& fields, Force force = Force::Yes) const;
  /// Discards all pending changes.
  void ftablerevert() const;
  void revertCurrent() const;

  // By the name of an order; Cursor<T> has the checked forms.

  enum class Match { Whole, Prefix, Nearest };
  void useOrder(const char* order, Direction direction) const;
  bool seek(const char* order, const std::vector<Value>& key, Match match) const;

 private:
  CursorState& state() const;
  bool step(const Record* from, Direction direction) const;

  std::shared_ptr<CursorState> state_;
};

/// A cursor on table T, or on any table that has the group of fields T.
template <class T>
class Cursor : public TypedFields<Cursor<T>, T, AnyCursor, true> {
  using Typed = TypedFields<Cursor<T>, T, AnyCursor, true>;

 public:
  Cursor() = default;
  explicit Cursor(AnyCursor cursor) : Typed(std::move(cursor)) {}
  template <std::derived_from<T> Derived>
  Cursor(const Cursor<Derived>& cursor) : Typed(AnyCursor(cursor)) {}

  Row<T> row() const { return Row<T>(this->record()); }
  Rows<T> rows() const { return rowsOf<T>(this->records()); }
  void setRows(const Rows<T>& rows) const { this->setRecords({rows.begin(), rows.end()}); }

  template <class Owner>
    requires std::derived_from<T, Owner>
  void neworderset(Order<Owner> order, Direction direction = Direction::Ascending) const {
    this->useOrder(order.name, direction);
  }

  // Seeking by the leading keys of an order, within the filter. Texts are compared folded. The cursor's own order
  // stays.

  /// The first record whose keys equal the given ones.
  template <class Owner, class... Key>
    requires std::derived_from<T, Owner>
  bool newseek(Order<Owner> order, const Key&... key) const {
    return this->seek(order.name, {Value(key)...}, AnyCursor::Match::Whole);
  }
  /// The same, but the last given key is only the beginning of a text.
  template <class Owner, class... Key>
    requires std::derived_from<T, Owner>
  bool seekPrefix(Order<Owner> order, const Key&... key) const {
    return this->seek(order.name, {Value(key)...}, AnyCursor::Match::Prefix);
  }
  /// Like `seekPrefix`, but a miss leaves the cursor on the next record in that order, else on the last one.
  template <class Owner, class... Key>
    requires std::derived_from<T, Owner>
  bool seekNearest(Order<Owner> order, const Key&... key) const {
    return this->seek(order.name, {Value(key)...}, AnyCursor::Match::Nearest);
  }
};

/// A working list in memory with the fields of T.
template <class T>
Cursor<T> workingList(const Rows<T>& rows = {}) {
  return Cursor<T>(AnyCursor::workingList(tableOf<T>(), {rows.begin(), rows.end()}));
}
