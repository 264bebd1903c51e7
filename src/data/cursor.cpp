/*
 * Turns the operations of a cursor into work on a shared CursorState. For moving and reading, a
 * selection is built from scope, ordering and starting place, the state's rows answer it, and
 * moveTo makes the record found the current one. Edits pass through the state's edit, and what a
 * save returns goes to its adopt. A handle holds only a pointer to that state, which is why
 * methods that move or change the cursor are const. Methods that remove, revert or replace rows
 * end with a refresh or a move, as the current record may be gone.
 */
#include "data/cursor.h"

#include "data/engine/cursor_state.h"
#include "data/errors.h"

namespace {

/// Whether a row's keys are the sought ones, of which the last is only the beginning of a text.
bool startsWith(const Position& row, const Position& sought) {
  // Only the last sought key may be a beginning, and only when it is a text: (12, "Me") matches a
  // row (12, "Meyer") but not (13, "Meyer"). Without sought keys any row matches.
  for (size_t key = 0; key < sought.key.size(); ++key) {
    const bool isPrefix = key + 1 == sought.key.size() && sought.key[key].type() == FieldType::Text;
    if (isPrefix ? !row.key[key].toText().startsWith(sought.key[key].toText()) : row.key[key] != sought.key[key])
      return false;
  }
  return true;
}

/// The place from which the rows with a prefix follow: in a descending key the longer texts come first.
Position startOfPrefix(const Ordering& ordering, Position prefix) {
  if (!prefix.key.empty() && ordering.isDescending(prefix.key.size() - 1) &&
      prefix.key.back().type() == FieldType::Text) {
    // Descending, "Abel" comes before "Ab", so a search that started at "Ab" would miss it. With
    // U+FFFD appended, which ranks above ordinary letters, the start lies ahead of "Abel".
    prefix.key.back() = prefix.key.back().toText() + QChar(0xfffd);
  }
  return prefix;
}

}  // namespace

// The state starts on an empty store; the rows follow through setRecords, which also puts the list
// on its first row.
AnyCursor AnyCursor::workingList(TablePtr table, std::vector<Record> rows) {
  AnyCursor list(std::make_shared<CursorState>(std::make_unique<MemoryRows>(std::move(table))));
  list.setRecords(std::move(rows));
  return list;
}

// The other methods reach the state through here, so a cursor that was never opened ends in a
// DataError instead of a null access. isOpen and the comparison read the pointer itself.
CursorState& AnyCursor::state() const {
  if (!state_) throw DataError("Die Tabelle ist nicht geöffnet.");
  return *state_;
}

const TableDef& AnyCursor::table() const { return *state().table(); }
bool AnyCursor::isWorkingList() const { return state().rows.store().connection() == nullptr; }
Event<AnyCursor::Change>& AnyCursor::changed() const { return state().changed; }

bool AnyCursor::eof() const { return state().eof(); }
qint64 AnyCursor::recno() const { return record().recno(); }
const Record& AnyCursor::record() const { return state().current; }

void AnyCursor::setValue(const FieldInfo& field, const Value& value) const {
  state().edit([&](Record& row) { row.setValue(field, value); });
}

void AnyCursor::assign(const std::vector<Assignment>& assignments) const {
  state().edit([&](Record& row) { row.assign(assignments); });
}

// The table's own key fields join the exceptions, so the row keeps the numbers issued to it and
// does not take those of the source.
void AnyCursor::copyFrom(const Record& source, const std::vector<FieldInfo>& except) const {
  std::vector<FieldInfo> kept = except;
  for (const auto& key : table().keys) kept.push_back(key.field);
  state().edit([&](Record& row) { row.copyFrom(source, kept); });
}

// Without a `from` the search begins at the end that the direction leaves from; last() is thus the
// first row of the descending order.
bool AnyCursor::step(const Record* from, Direction direction) const {
  return state().moveTo(state().firstOf(state().beyond(from, direction, 1)));
}

bool AnyCursor::first() const { return step(nullptr, Direction::Ascending); }
bool AnyCursor::last() const { return step(nullptr, Direction::Descending); }
// At eof there is no place to step from, so next() and prior() answer false without moving;
// prior() does not lead back to the last row.
bool AnyCursor::next() const { return !eof() && step(&record(), Direction::Ascending); }
bool AnyCursor::prior() const { return !eof() && step(&record(), Direction::Descending); }
bool AnyCursor::go(qint64 recno) const { return state().moveTo(state().rows.reread(recno)); }
void AnyCursor::goEof() const { state().moveTo(std::nullopt); }
bool AnyCursor::requery() const { return state().refresh(); }

// The search has no starting place, so a repeated call finds the same first match and does not go
// on from the current record.
bool AnyCursor::locate(const Condition& condition) const {
  return state().moveTo(state().firstOf({state().scope() && condition, state().ordering}));
}

// A whole match is left to the rows' own search. The other two kinds fetch the first row from the
// prefix onwards and test here whether it really begins that way.
bool AnyCursor::seek(const char* order, const std::vector<Value>& key, Match match) const {
  CursorState& cursor = state();
  const Ordering ordering = Ordering::of(table().order(order));
  const Position sought = ordering.positionOf(key);
  if (match == Match::Whole) return cursor.moveTo(cursor.firstOf({cursor.scope(), ordering, sought, true}));

  const std::optional<Record> row = cursor.firstOf({cursor.scope(), ordering, startOfPrefix(ordering, sought)});
  // Among "Maier", "Meyer" and "Schulz", the prefix "Me" fetches "Meyer" and matches. "Mo" fetches
  // "Schulz", which fails the test: Prefix then goes to eof, while Nearest stays on "Schulz". "T"
  // fetches nothing, so Nearest takes the first row of the reversed order, again "Schulz". Both
  // sides of the test come from the same ordering's positionOf and so have the same form.
  if (row && startsWith(ordering.positionOf(*row), sought)) return cursor.moveTo(row);
  if (match == Match::Prefix) return cursor.moveTo(std::nullopt);
  cursor.moveTo(row ? row : cursor.firstOf({cursor.scope(), ordering.reversed()}));
  return false;
}

void AnyCursor::sortBy(std::vector<SortKey> keys) const {
  state().ordering = {std::move(keys)};
  changed().announce(Change::Rows);
}

void AnyCursor::useOrder(const char* order, Direction direction) const {
  const Ordering ordering = Ordering::of(table().order(order));
  state().ordering = direction == Direction::Ascending ? ordering : ordering.reversed();
  changed().announce(Change::Rows);
}

const std::vector<SortKey>& AnyCursor::sortKeys() const { return state().ordering.keys; }
const Condition& AnyCursor::filter() const { return state().filter; }

void AnyCursor::setFilter(const Condition& filter) const {
  state().filter = filter;
  state().moveToFirst(true);
}

void AnyCursor::follow(const AnyCursor& parent, const FieldInfo& parentField, const FieldInfo& ownField) const {
  state().follow(parent, parentField, ownField);
}

std::vector<Record> AnyCursor::records() const {
  return state().rows.fetch(state().beyond(nullptr, Direction::Ascending, Selection::all));
}

// A negative count is taken as 0. With `only`, partWith adds the order's keys, without which a
// returned row could not serve as the starting place of the next call.
std::vector<Record> AnyCursor::recordsAfter(const Record* row, int count, const std::vector<FieldInfo>& only) const {
  Selection selection = state().beyond(row, Direction::Ascending, std::max(count, 0));
  if (!only.empty()) selection.part = state().partWith(only);
  return state().rows.fetch(selection);
}

// Reads backwards from the row and then turns the result round: three rows before 7 are fetched as
// 6, 5, 4 and returned as 4, 5, 6.
std::vector<Record> AnyCursor::recordsBefore(const Record* row, int count, const std::vector<FieldInfo>& only) const {
  Selection selection = state().beyond(row, Direction::Descending, std::max(count, 0));
  if (!only.empty()) selection.part = state().partWith(only);
  std::vector<Record> rows = state().rows.fetch(selection);
  std::ranges::reverse(rows);
  return rows;
}

qint64 AnyCursor::count() const { return state().rows.count(state().scope()); }
// Fetches a single row, which spares counting a whole table.
bool AnyCursor::isEmpty() const { return recordsAfter(nullptr, 1).empty(); }
Decimal AnyCursor::sum(const FieldInfo& field) const { return state().rows.sum(field, state().scope()); }

void AnyCursor::newappendblank() const { append(Record()); }

// Works in two passes. The first gathers the keys that the sources bring, so that complete() can
// deal with the keys of all rows at once; the second appends the rows and fills in the other
// fields. Without sources the cursor does not even move.
void AnyCursor::append(const std::vector<Record>& sources) const {
  if (sources.empty()) return;
  CursorState& cursor = state();
  // Empty source fields are passed over, so they do not wipe out a default.
  const auto take = [&](Record& row, const Record& source, const FieldInfo& field) {
    if (source.has(field) && !source.value(field).isEmpty()) row.setValue(field, source.value(field));
  };
  const auto takeParentKey = [&](Record& row) {
    if (cursor.link && cursor.link->value) row.setValue(cursor.link->ownField, *cursor.link->value);
  };
  std::vector<Record> rows;
  for (const Record& source : sources) {
    Record& row = rows.emplace_back(cursor.table());
    for (const auto& key : table().keys) take(row, source, key.field);
    takeParentKey(row);
  }
  cursor.rows.store().complete(rows, RowStore::KeyUse::Pending);

  std::vector<qint64> added;
  // When a row fails, those appended before it are reverted as well, which makes the append all or
  // none.
  auto withdraw = qScopeGuard([&] {
    for (const qint64 recno : added) cursor.rows.revert(recno);
  });
  for (size_t index = 0; index < rows.size(); ++index) {
    Record& row = rows[index];
    row = cursor.rows.append(row);
    // Noted before the fields are set, so that a failure in them takes back this row too.
    added.push_back(row.recno());
    for (const FieldInfo& field : table().fields()) take(row, sources[index], field);
    // Needed a second time: the loop above may have copied the source's own link value over that
    // of the parent.
    takeParentKey(row);
    cursor.rows.change(row);
  }
  // From here on the rows stay, even if the move below throws.
  withdraw.dismiss();
  cursor.moveTo(rows.back(), true);
}

void AnyCursor::newtabledelete() const {
  if (eof()) return;
  state().rows.remove(record());
  state().refresh();
}

// The scope is part of the selection, so rows outside the cursor's filter are spared whatever the
// condition says. All matches are fetched before the first is removed.
void AnyCursor::newtabledelete(const Condition& condition) const {
  for (const Record& row : state().rows.fetch({state().scope() && condition})) state().rows.remove(row);
  state().refresh();
}

void AnyCursor::setRecords(std::vector<Record> rows) const {
  auto* list = dynamic_cast<MemoryRows*>(&state().rows.store());
  if (!list) throw DataError(QString("Die Tabelle %1 ist keine Arbeitsliste.").arg(table().name));
  // Pending changes belong to the old rows and must go first, as the new ones may bear the same
  // record numbers.
  state().rows.revertAll();
  list->replaceAll(std::move(rows));
  state().moveToFirst(true);
}

bool AnyCursor::hasChanges() const { return state().rows.hasChanges(); }
std::vector<Record> AnyCursor::newRecords() const { return state().rows.newRows(); }
// Pending new rows have negative record numbers.
bool AnyCursor::isNew() const { return recno() < 0; }
bool AnyCursor::isNewAndEmpty() const { return isNew() && !record().isChanged(); }
// Without a record number save takes all pending rows, with one only that row.
void AnyCursor::newtableupdate(Force force) const { state().adopt(state().rows.save(std::nullopt, force)); }
void AnyCursor::ftableupdate(Force force) const { state().adopt(state().rows.save(recno(), force)); }

void AnyCursor::storeFields(const std::vector<FieldInfo>& fields, Force force) const {
  // Refuses pending new rows, whose numbers are negative, and a record number of 0.
  if (recno() <= 0) throw DataError(QString("Der Datensatz (%1) ist noch nicht gespeichert.").arg(table().name));
  state().adopt({state().rows.saveFields(record(), fields, force)});
}

void AnyCursor::ftablerevert() const {
  // With nothing pending the current record is neither read again nor announced.
  if (!hasChanges()) return;
  state().rows.revertAll();
  state().refresh();
}

// Reverting a new row removes it, so the refresh may have to settle on a neighbour.
void AnyCursor::revertCurrent() const {
  state().rows.revert(recno());
  state().refresh();
}
