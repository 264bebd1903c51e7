/*
 * Keeps one record current among rows that lie in a store, in memory or behind a connection, and
 * may have unsaved changes on top. Reads go through beyond(), which joins scope, order and
 * starting place into a selection, and firstOf(), which takes one row of it. Moves, refreshes,
 * adopted saves and rollbacks end in moveTo() or stayOn(), which announce to listeners what has
 * changed. A followed parent feeds its value into scope(), so a new value there sends this cursor
 * to its first row.
 */
#include "data/engine/cursor_state.h"

#include <mutex>

#include "data/engine/connection.h"

namespace {

/// A table of the same name with only these of its fields. The same fields give the same part, so that the engine
/// lays out its reading once for all cursors; the whole table is kept with it, so that no other takes its place in
/// memory.
TablePtr partOf(const TablePtr& table, std::vector<quint64> fields) {
  struct Part {
    TablePtr whole;
    std::vector<quint64> fields;
    TablePtr part;
  };
  constexpr size_t mostParts = 200;
  static std::mutex guard;
  static std::vector<Part> parts;

  // Sorted and without duplicates, {7, 3, 7} and {3, 7} are the same key; the binary search below
  // needs the order too.
  std::ranges::sort(fields);
  fields.erase(std::ranges::unique(fields).begin(), fields.end());
  const std::scoped_lock lock(guard);
  for (const Part& known : parts) {
    if (known.whole == table && known.fields == fields) return known.part;
  }
  std::vector<FieldInfo> kept;
  for (const FieldInfo& field : table->fields()) {
    if (std::ranges::binary_search(fields, field.hash)) kept.push_back(field);
  }
  // When the fields cover the whole table, the table serves as its own part and takes no room in
  // the list.
  if (kept.size() == table->fields().size()) return table;
  // Parts still in use outlive this, since their users share ownership; asking for the same fields
  // later makes a new part.
  if (parts.size() >= mostParts) parts.clear();
  auto part = std::make_shared<const TableDef>(table->name, kept);
  return parts.emplace_back(Part{table, std::move(fields), std::move(part)}).part;
}

}  // namespace

// Relies on the order of declaration: `rows` must exist before table() can be asked, and `current`
// before `blank_` copies it.
CursorState::CursorState(std::unique_ptr<RowStore> store) : rows(std::move(store)), current(table()), blank_(current) {}

Condition CursorState::scope() const {
  if (!link) return filter;
  // A parent without a record gives a condition that nothing meets, so this cursor shows no rows
  // rather than all of them.
  return link->value ? Condition(link->ownField, Condition::Test::Equal, {*link->value}) && filter : Condition::never();
}

Selection CursorState::beyond(const Record* row, Direction direction, qint64 limit) const {
  Selection selection{scope(), direction == Direction::Ascending ? ordering : ordering.reversed()};
  if (row) selection.after = placeOf(*row);
  selection.limit = limit;
  return selection;
}

std::optional<Position> CursorState::placeOf(const Record& row) const {
  try {
    return ordering.positionOf(row);
  } catch (const DataError&) {
    // Only a stored row of a partial table can be helped by reading it whole; other errors go on
    // to the caller.
    if (row.tablePtr() == table() || row.recno() <= 0) throw;
  }
  const std::optional<Record> whole = rows.store().find(row.recno());
  return whole ? std::optional(ordering.positionOf(*whole)) : std::nullopt;
}

TablePtr CursorState::partWith(const std::vector<FieldInfo>& fields) const {
  if (fields.empty() || ordering.computed || !rows.store().connection()) return table();
  std::vector<quint64> wanted;
  for (const FieldInfo& field : fields) wanted.push_back(field.hash);
  // The keys of the order come along so that placeOf() can work out a row's place without reading
  // it again.
  for (const SortKey& key : ordering.keys) wanted.push_back(key.field.hash);
  return partOf(table(), std::move(wanted));
}

std::optional<Record> CursorState::firstOf(Selection selection) {
  selection.limit = 1;
  const std::vector<Record> found = rows.fetch(selection);
  if (found.empty()) return std::nullopt;
  return rows.pending(found[0].recno()) ? rows.reread(found[0].recno()) : found[0];
}

std::optional<Record> CursorState::neighbourOf(const Record& row) {
  // Needs only the row's place, not its presence: with 10, 20 and 30 in order and 20 gone, it
  // finds 30, and 10 if 30 is gone too.
  const std::optional<Record> next = firstOf(beyond(&row, Direction::Ascending, 1));
  return next ? next : firstOf(beyond(&row, Direction::Descending, 1));
}

bool CursorState::moveTo(std::optional<Record> row, bool rowsChanged) {
  // A listener may let go of the last handle.
  const auto self = shared_from_this();
  current = row ? *row : blank_;
  // A seek that misses passes no `rowsChanged`, so a later refresh() stays at the end instead of
  // jumping to the first row.
  hadNoRows_ = !row && rowsChanged;
  if (rowsChanged) changed.announce(Change::Rows);
  changed.announce(Change::Moved);
  return row.has_value();
}

bool CursorState::stayOn(const Record& row) {
  // At the end there is no record to replace, so only the rows are announced, and `hadNoRows_`
  // keeps its value.
  if (!eof()) return moveTo(row, true);
  changed.announce(Change::Rows);
  return false;
}

bool CursorState::refresh() {
  if (hadNoRows_) return moveToFirst(true);
  if (eof()) return stayOn(current);
  const std::optional<Record> fresh = rows.reread(current.recno());
  return moveTo(fresh ? fresh : neighbourOf(current), true);
}

void CursorState::edit(const std::function<void(Record&)>& change) {
  if (eof()) throw DataError({DataFailure::NoRecordSelected, {}, {table()->name}});
  const auto self = shared_from_this();
  // The change works on a copy: if it throws, or the new place can't be worked out, the current
  // record and the pending rows stay as they were.
  Record row = current;
  change(row);
  // Must be compared before `current` is overwritten. An edit that leaves the sort keys alone
  // announces no change of rows.
  const bool changedPlace = ordering.compareKeys(ordering.positionOf(row), ordering.positionOf(current)) != 0;
  current = row;
  rows.change(row);
  changed.announce(Change::Edited);
  if (changedPlace) changed.announce(Change::Rows);
}

std::optional<Value> CursorState::parentValue() const {
  return link->parent.eof() ? std::nullopt : std::optional(link->parent.value(link->parentField));
}

void CursorState::follow(const AnyCursor& parent, const FieldInfo& parentField, const FieldInfo& ownField) {
  // The link must be in place before parentValue(), which reads the parent through it. Replacing
  // an earlier link also destroys its listener.
  link.reset(new Link{parent, parentField, ownField});
  link->value = parentValue();
  parent.changed().listen(&link->listener, [this](Change) {
    // Parent changes that leave the linked value alone, such as an edit of another field, don't
    // move this cursor.
    if (parentValue() == link->value) return;
    // Stored before the move, because scope() builds its condition from it.
    link->value = parentValue();
    moveToFirst(true);
  });
  moveToFirst(true);
}

void CursorState::adopt(std::vector<BufferedRows::Saved> saved) {
  if (saved.empty()) return;
  Record row = current;
  for (const auto& [before, after] : saved) {
    // A new row changes its number when stored, say from -1 to 57, so the current record is
    // matched by its old one. A version still pending under the new number wins over the stored
    // one.
    if (after && before.recno() == current.recno())
      row = rows.pending(after->recno()) ? *rows.pending(after->recno()) : *after;
  }
  if (Connection* connection = rows.store().connection()) {
    // The weak pointer keeps the transaction from prolonging the cursor's life. Registered before
    // stayOn(), so that a listener that throws can't prevent it.
    connection->onRollback([weak = weak_from_this(), saved = std::move(saved)] {
      if (const auto state = weak.lock()) state->restore(saved);
    });
  }
  stayOn(row);
}

void CursorState::restore(const std::vector<BufferedRows::Saved>& saved) noexcept {
  Record row = current;
  for (const BufferedRows::Saved& entry : saved) {
    rows.restore(entry);
    // The reverse of adopt(): the current record now bears the number it was stored under.
    // `current` stays untouched in the loop, so each entry is compared with the same number.
    if (!entry.after || entry.after->recno() != current.recno()) continue;
    const Record* pending = rows.pending(entry.before.recno());
    row = pending ? *pending : entry.before.stored();
  }
  try {
    stayOn(row);
  } catch (const std::exception& error) {
    // The failure that caused the rollback is the one to reach the user.
    qWarning("A cursor's listener failed after a rollback: %s", error.what());
  }
}
