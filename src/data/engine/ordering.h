#pragma once

#include "data/row.h"

/// A place in an Ordering: the values of its keys, texts folded, and the rank among rows with equal keys. A place
/// without rank may have only the leading keys, and lies before all rows that start with them.
struct Position {
  std::vector<Value> key;
  std::optional<qint64> rank;
};

/// A total order of rows: by keys or by a computed key, then by record number, pending new rows last.
struct Ordering {
  static Ordering of(const TableDef::OrderDef& order);

  size_t keyCount() const { return computed ? 1 : keys.size(); }
  bool isDescending(size_t key) const { return computed ? newestFirst : keys[key].descending; }
  Ordering reversed() const;
  Position positionOf(const Record& row) const;
  /// The place before the rows whose leading keys have these values.
  Position positionOf(const std::vector<Value>& values) const;
  /// Compares the keys that both places have: below, at or above 0.
  int compareKeys(const Position& a, const Position& b) const;
  /// Whether `a` comes before `b`.
  bool operator()(const Position& a, const Position& b) const;
  bool operator==(const Ordering& other) const;

  std::vector<SortKey> keys;
  /// An order of the table that has a computed key.
  const TableDef::OrderDef* computed = nullptr;
  bool newestFirst = false;
};

/// Which rows to fetch, and in which order.
struct Selection {
  static constexpr qint64 all = -1;

  Condition filter;
  Ordering ordering;
  /// Only the rows that lie beyond this place.
  std::optional<Position> after;
  /// Of those, only the ones whose keys equal the place's.
  bool sameKeyOnly = false;
  qint64 limit = all;
  /// Of a wide table, a part with fewer fields, among them the ordering's keys: only those are read, and the rows are
  /// of that part. All fields when null.
  TablePtr part;

  bool isFilledBy(size_t rows) const { return limit >= 0 && qint64(rows) >= limit; }
};
