/*
 * Pending edits and new rows, keyed by record number, and pending deletions are laid over what the
 * store answers, and reach it only on saving. Reads take the stored rows, leave out those with a
 * pending change or deletion, and merge in the pending versions; counts and sums correct the
 * store's own total instead. Saving writes in one transaction where the store has a connection,
 * and only then forgets what was pending. What saving returns can be handed to `restore`, which
 * rebuilds the pending state and does not touch the store.
 */
#include "data/engine/buffered_rows.h"

#include "data/engine/connection.h"

namespace {

constexpr qint64 maxPortion = 1000;

// Fields that are unchanged in `source` keep the value that `target` has.
void takeChanges(Record& target, const Record& source) {
  for (const FieldInfo& field : source.table().fields()) {
    if (source.isChanged(field)) target.setValue(field, source.value(field));
  }
}

/// The fresh row with the pending changes. Changed fields remember their old stored values, so that saving still
/// notices when someone else has changed them too.
Record rebased(const Record& pending, Record fresh) {
  // Read as 5, changed here to 7 and meanwhile stored as 6 by someone else: the result shows 7
  // over a stored 5, so saving can see that 5 is no longer there.
  const Record before = pending.stored();
  for (const FieldInfo& field : pending.table().fields()) {
    if (pending.isChanged(field)) fresh.setValue(field, before.value(field));
  }
  // This makes the old values the stored ones; the changes must be laid on after it, or they would
  // no longer count as changes.
  fresh.markStored(fresh.recno());
  takeChanges(fresh, pending);
  return fresh;
}

}  // namespace

qint64 BufferedRows::hiddenRows(qint64 most) const {
  // New rows have numbers below zero and hide none of the stored ones.
  qint64 count = qint64(deleted_.size());
  const auto& rows = changed_.rows();
  for (auto row = rows.upper_bound(0); row != rows.end() && count < most; ++row) ++count;
  return std::min(count, most);
}

std::vector<Record> BufferedRows::fetchUntouched(Selection selection, const std::optional<Position>& end) const {
  const Selection wanted = selection;
  // The first portion also takes as many rows as pending changes may hide, so that it is mostly the only one.
  const qint64 hidden = hiddenRows(maxPortion);
  // With a limit of 50 and 3 hidden rows it asks for 53. The addition never lifts a limit above
  // `maxPortion`, but a larger limit stays as it is.
  if (selection.limit > 0) selection.limit = std::max(selection.limit, std::min(selection.limit + hidden, maxPortion));
  std::vector<Record> rows;
  while (true) {
    const std::vector<Record> portion = store_->fetch(selection);
    std::ranges::copy_if(portion, std::back_inserter(rows), [&](const Record& row) { return !hides(row.recno()); });
    if (!selection.isFilledBy(portion.size()) || wanted.isFilledBy(rows.size())) return rows;
    // Taken from the portion and not from `rows`, since its last rows may all be hidden.
    const Position last = selection.ordering.positionOf(portion.back());
    // The pending rows up to `end` fill the selection already, so stored rows behind it cannot get
    // into the result.
    if (end && selection.ordering(*end, last)) return rows;
    // A seek's place has only leading keys and cannot be moved on; it takes a larger portion instead.
    if (!selection.sameKeyOnly) selection.after = last;
    // The larger portion starts at the same place and brings these rows again.
    if (selection.sameKeyOnly) rows.clear();
    selection.limit = selection.sameKeyOnly ? selection.limit * 4 : std::min(selection.limit * 4, maxPortion);
  }
}

std::vector<Record> BufferedRows::fetch(const Selection& selection) const {
  if (!hasChanges() || selection.limit == 0) return store_->fetch(selection);
  const Ordering& ordering = selection.ordering;
  const std::vector<Record> pending = changed_.fetch(selection);
  std::optional<Position> end;
  if (selection.isFilledBy(pending.size())) end = ordering.positionOf(pending.back());
  std::vector<Record> rows;
  // Both sides must already be in this ordering. Of equals, the stored row comes first.
  std::ranges::merge(
      fetchUntouched(selection, end), pending, std::back_inserter(rows),
      [&](const Record& a, const Record& b) { return ordering(ordering.positionOf(a), ordering.positionOf(b)); });
  if (selection.isFilledBy(rows.size())) rows.resize(selection.limit);
  return rows;
}

// Nothing comes back for a row that is deleted here or, without pending changes, gone from the
// store. A new row comes back as it is pending.
std::optional<Record> BufferedRows::reread(qint64 recno) {
  if (recno == 0 || deleted_.contains(recno)) return std::nullopt;
  const std::optional<Record> fresh = recno > 0 ? store_->find(recno) : std::nullopt;
  const Record* pending = changed_.find(recno);
  if (!pending) return fresh;
  // A changed row that someone else has deleted stays in sight until it is saved or reverted.
  if (fresh) changed_.put(rebased(*pending, *fresh));
  return *changed_.find(recno);
}

// A stored 10 changed to 15 gives -1 and 1: the count stays and the sum grows by 5. If only the
// old version matches the filter, the row just drops out. The stored version is read now, to agree
// with the store's total.
void BufferedRows::forEachCorrection(const Condition& filter,
                                     const std::function<void(const Record&, int)>& add) const {
  const auto subtractStored = [&](qint64 recno) {
    const std::optional<Record> stored = recno > 0 ? store_->find(recno) : std::nullopt;
    if (stored && filter.matches(*stored)) add(*stored, -1);
  };
  for (const auto& entry : deleted_) subtractStored(entry.first);
  for (const auto& [recno, row] : changed_.rows()) {
    subtractStored(recno);
    if (filter.matches(row)) add(row, 1);
  }
}

qint64 BufferedRows::count(const Condition& filter) const {
  qint64 rows = store_->count(filter);
  forEachCorrection(filter, [&](const Record&, int sign) { rows += sign; });
  return rows;
}

Decimal BufferedRows::sum(const FieldInfo& field, const Condition& filter) const {
  Decimal total = store_->sum(field, filter);
  forEachCorrection(filter, [&](const Record& row, int sign) { total += row.value(field).toDecimal() * sign; });
  return total;
}

Record BufferedRows::append(Record row) {
  row.markStored(--lastNewRecno_);
  changed_.put(row);
  return row;
}

// A new row stays pending even without changed fields, while a stored one without changes is
// dropped.
void BufferedRows::change(const Record& row) {
  row.recno() < 0 || row.isChanged() ? changed_.put(row) : changed_.erase(row.recno());
}

// A new row simply vanishes, as the store has never had it.
void BufferedRows::remove(const Record& row) {
  changed_.erase(row.recno());
  if (row.recno() > 0) deleted_[row.recno()] = row;
}

void BufferedRows::revert(qint64 recno) {
  changed_.erase(recno);
  deleted_.erase(recno);
}

// `lastNewRecno_` runs on, so a provisional number is not given twice.
void BufferedRows::revertAll() {
  changed_.clear();
  deleted_.clear();
}

std::vector<BufferedRows::Saved> BufferedRows::save(std::optional<qint64> only, Force force) {
  std::vector<Record> rows;
  if (only) {
    if (const Record* row = changed_.find(*only)) rows.push_back(*row);
  } else {
    rows = changed_.fetch({});
  }
  std::vector<Saved> saved;
  if (rows.empty() && (only || deleted_.empty())) return saved;

  const auto writeAll = [&] {
    if (!only) {
      for (const auto& [recno, row] : deleted_) {
        store_->remove(recno);
        saved.push_back({row});
      }
    }
    for (const Record& row : rows)
      saved.push_back({row, row.recno() < 0 ? store_->insert(row) : store_->update(row, force, Compare::Typed)});
  };
  store_->connection() ? store_->connection()->allOrNothing(writeAll) : writeAll();
  // Reached only when nothing has thrown, so a failed save leaves everything pending. New rows are
  // still kept under their provisional number, which `before` has.
  for (const Saved& row : saved) revert(row.before.recno());
  return saved;
}

BufferedRows::Saved BufferedRows::saveFields(const Record& row, const std::vector<FieldInfo>& fields, Force force) {
  Record part = row.stored();
  for (const FieldInfo& field : fields) part.setValue(field, row.value(field));
  const Record stored = store_->update(part, force, Compare::Typed);
  Record rest = part;
  // The fields just written now count as stored, so only the other changes of `row` stay pending.
  rest.markStored(row.recno());
  takeChanges(rest, row);
  change(rebased(rest, stored));
  return {part, stored};
}

void BufferedRows::restore(const Saved& saved) {
  if (!saved.after) return remove(saved.before);
  const qint64 recno = saved.after->recno();
  // Deleted since it was saved: a row that was new then leaves nothing pending, one that was
  // stored is pending as a deletion.
  if (deleted_.erase(recno) > 0) return remove(saved.before);
  Record row = saved.before;
  if (const Record* since = changed_.find(recno)) takeChanges(row, *since);
  // A row that was new goes back to its provisional number, so the entry under the stored number
  // has to go.
  changed_.erase(recno);
  change(row);
}
