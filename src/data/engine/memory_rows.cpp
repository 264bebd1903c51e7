/*
 * Holds a table's rows in memory, ordered by record number, and answers selections from sorted
 * indexes built on demand. Writing to a RowSet only marks the record as stale in each index; the
 * next read by that order brings the index up to date. MemoryRows builds on this a store that
 * numbers new records and tracks the keys in use, and its writes all go through keep().
 */
#include "data/engine/memory_rows.h"

namespace {

// When a further order is asked for, the index unused for longest makes way.
constexpr size_t maxIndexes = 6;

// Numbers of zero or below aren't collected, so they make the counts differ: {5, 9} passes, {5, 5}
// and {5, 0} don't.
bool haveDifferentRecnos(const std::vector<Record>& rows) {
  QSet<qint64> recnos;
  for (const Record& row : rows) {
    if (row.recno() > 0) recnos << row.recno();
  }
  return size_t(recnos.size()) == rows.size();
}

}  // namespace

const Record* RowSet::find(qint64 recno) const {
  const auto found = rows_.find(recno);
  return found == rows_.end() ? nullptr : &found->second;
}

void RowSet::put(const Record& row) {
  rows_.insert_or_assign(row.recno(), row);
  // The indexes still hold the row under its old place until sortedBy() moves it.
  for (SortedRows& index : indexes_) index.stale.insert(row.recno());
}

void RowSet::erase(qint64 recno) {
  if (rows_.erase(recno) == 0) return;
  // Until sortedBy() has dealt with this, the index entries point to a record that is gone, so
  // entries may be read only by way of sortedBy().
  for (SortedRows& index : indexes_) index.stale.insert(recno);
}

void RowSet::clear() {
  rows_.clear();
  // Index entries point into `rows_` and can't outlive it.
  indexes_.clear();
}

const RowSet::SortedRows& RowSet::sortedBy(const Ordering& ordering) const {
  const auto known = std::ranges::find(indexes_, ordering, &SortedRows::ordering);
  const bool isNew = known == indexes_.end();
  if (isNew) {
    if (indexes_.size() >= maxIndexes) indexes_.pop_back();
    indexes_.emplace_front(ordering);
  } else {
    // Moves the index to the front without copying, which keeps the list in order of last use.
    indexes_.splice(indexes_.begin(), indexes_, known);
  }
  SortedRows& index = indexes_.front();
  const auto enter = [&](const Record& row) {
    // The iterator is kept by record number, since a changed row no longer tells under which place
    // it was entered. The hint makes entering cheap when rows arrive already in order.
    index.places[row.recno()] = index.entries.emplace_hint(index.entries.end(), ordering.positionOf(row), &row);
  };
  // Working out a place can throw and leave the index half updated. It is then dropped, and the
  // next call builds it anew from the rows.
  auto dropOnError = qScopeGuard([&] { indexes_.pop_front(); });
  if (isNew) {
    for (const auto& entry : rows_) enter(entry.second);
  }
  for (const qint64 recno : index.stale) {
    // The old entry goes first, then the row is entered at its present place; an erased record is
    // just not entered again.
    if (auto place = index.places.extract(recno)) index.entries.erase(place.mapped());
    if (const Record* row = find(recno)) enter(*row);
  }
  dropOnError.dismiss();
  index.stale.clear();
  return index;
}

std::vector<Record> RowSet::fetch(const Selection& selection) const {
  std::vector<Record> found;
  if (rows_.empty()) return found;
  // Pending new rows have numbers below zero and come last, after the stored ones, in the order they were added.
  const bool onlyStoredRows = rows_.begin()->first > 0;
  if (!selection.ordering.computed && selection.ordering.keys.empty() && onlyStoredRows) return fetchStored(selection);
  const auto collect = [&](auto entry, auto end) {
    for (; entry != end && !selection.isFilledBy(found.size()); ++entry) {
      // Entries with the same key lie together, so the first different one ends the search. This
      // needs `after` to be set.
      if (selection.sameKeyOnly && selection.ordering.compareKeys(entry->first, *selection.after) != 0) return;
      if (selection.filter.matches(*entry->second)) found.push_back(*entry->second);
    }
  };
  // An order and its opposite share one index.
  if (selection.ordering.newestFirst && (!selection.after || selection.after->rank)) {
    const auto& entries = sortedBy(selection.ordering.reversed()).entries;
    // A reverse iterator reads the entry before the one it is made from, so the row at `after`
    // itself is left out.
    collect(std::reverse_iterator(selection.after ? entries.lower_bound(*selection.after) : entries.end()),
            entries.rend());
  } else {
    const auto& entries = sortedBy(selection.ordering).entries;
    collect(selection.after ? entries.upper_bound(*selection.after) : entries.begin(), entries.end());
  }
  return found;
}

/// In stored order no index is needed for stored rows: they are kept by record number, and a place is its rank.
std::vector<Record> RowSet::fetchStored(const Selection& selection) const {
  std::vector<Record> found;
  const auto collect = [&](auto entry, auto end) {
    for (; entry != end && !selection.isFilledBy(found.size()); ++entry) {
      if (selection.filter.matches(entry->second)) found.push_back(entry->second);
    }
  };
  const std::optional<qint64> rank = selection.after ? selection.after->rank : std::nullopt;
  if (selection.ordering.newestFirst) {
    // With rows 1 to 4 and rank 3, this gives 2 and 1, while the other direction gives 4. Without
    // a rank both start from their end of the rows.
    collect(std::reverse_iterator(rank ? rows_.lower_bound(*rank) : rows_.end()), rows_.rend());
  } else {
    collect(rank ? rows_.upper_bound(*rank) : rows_.begin(), rows_.end());
  }
  return found;
}

void MemoryRows::replaceAll(std::vector<Record> rows) {
  const bool keepRecnos = haveDifferentRecnos(rows);
  rows_.clear();
  issued_.clear();
  usedKeys_.clear();
  lastRecno_ = 0;
  for (Record& row : rows) {
    // All numbers are kept or none: rows numbered 5, 5 and 8 become 1, 2 and 3, as keep() raises
    // `lastRecno_` each time.
    const qint64 recno = keepRecnos ? row.recno() : lastRecno_ + 1;
    if (row.tablePtr() != table()) {
      Record converted(table());
      converted.copyFrom(row);
      row = converted;
    }
    keep(std::move(row), recno);
  }
}

void MemoryRows::keep(Record row, qint64 recno) {
  row.markStored(recno);
  rows_.put(row);
  // Overwriting an older record must not lower the number, or insert() would hand out one that is
  // taken.
  lastRecno_ = std::max(lastRecno_, recno);
  // Keys are gathered as numbers, so "0042" counts as 42. The former key of an overwritten record
  // stays in the set.
  for (const auto& key : table()->keys) usedKeys_[key.field.hash].insert(row.value(key.field).toText().toLongLong());
}

std::optional<Record> MemoryRows::find(qint64 recno) const {
  const Record* row = rows_.find(recno);
  return row ? std::optional(*row) : std::nullopt;
}

qint64 MemoryRows::count(const Condition& filter) const {
  if (!filter.node()) return qint64(rows_.rows().size());
  return std::ranges::count_if(rows_.rows(), [&](const auto& entry) { return filter.matches(entry.second); });
}

Decimal MemoryRows::sum(const FieldInfo& field, const Condition& filter) const {
  Decimal total;
  for (const auto& [recno, row] : rows_.rows()) {
    if (filter.matches(row)) total += row.value(field).toDecimal();
  }
  return total;
}

Record MemoryRows::insert(Record row) {
  keep(std::move(row), lastRecno_ + 1);
  // The new number is above all earlier ones, so keep() has just made it `lastRecno_`, and the
  // record is sure to be found.
  return *rows_.find(lastRecno_);
}

void MemoryRows::overwrite(const Record& row) { keep(row, row.recno()); }

qint64 MemoryRows::highestKey(const FieldInfo& field, KeyRange range) const {
  const qint64 issued = issued_.value(counterName(field, range));
  const auto used = usedKeys_.find(field.hash);
  if (used == usedKeys_.end()) return issued;
  // Finds the largest used key that isn't above the range: with keys 5, 120 and 900 and a range
  // ending at 199, that is 120. If 130 was already issued, the answer is 130; a counter never
  // noted counts as 0.
  const auto beyond = used->second.upper_bound(range.last);
  return beyond == used->second.begin() ? issued : std::max(issued, *std::prev(beyond));
}

void MemoryRows::noteKey(const FieldInfo& field, KeyRange range, qint64 key, KeyUse) {
  // Replaces the earlier number even if that was higher; highestKey() still takes the keys found
  // in rows into account.
  issued_[counterName(field, range)] = key;
}
