/*
 * Turns rows and bare key values into places and compares them, so that maps, fetches and searches
 * share one order. A place from a row has all its keys and a rank; one from values has only
 * leading keys and no rank. Texts are folded in both before anything is compared, which is why
 * `compareKeys` can compare them plainly.
 */
#include "data/engine/ordering.h"

#include "core/text.h"
#include "data/engine/sql.h"

namespace {

// Pending rows have negative record numbers: -1 gets the rank 2^62 + 1 and -2 the rank 2^62 + 2,
// so they follow the stored rows in the order of their numbers' size.
constexpr qint64 firstPendingRank = qint64(1) << 62;

Value keyValue(FieldType type, const Value& value) {
  return isTextual(type) ? Value(folded(value.toText())) : comparableWith(type, value);
}

}  // namespace

Ordering Ordering::of(const TableDef::OrderDef& order) {
  return order.computedKey ? Ordering{.computed = &order} : Ordering{.keys = order.keys};
}

Ordering Ordering::reversed() const {
  Ordering opposite = *this;
  for (SortKey& key : opposite.keys) key.descending = !key.descending;
  // Also turns round a computed key, whose direction `isDescending` reads from here.
  opposite.newestFirst = !newestFirst;
  return opposite;
}

Position Ordering::positionOf(const Record& row) const {
  Position position{.rank = row.recno() < 0 ? firstPendingRank - row.recno() : row.recno()};
  position.key.reserve(keyCount());
  if (computed) position.key.emplace_back(folded(computed->computedKey(row)));
  for (const SortKey& key : keys) {
    const Value& value = row.value(key.field);
    position.key.push_back(keyValue(value.type(), value));
  }
  return position;
}

Position Ordering::positionOf(const std::vector<Value>& values) const {
  Position position;
  for (size_t key = 0; key < std::min(values.size(), keyCount()); ++key) {
    position.key.push_back(keyValue(computed ? FieldType::Text : keys[key].field.type, values[key]));
  }
  return position;
}

int Ordering::compareKeys(const Position& a, const Position& b) const {
  const size_t count = std::min(a.key.size(), b.key.size());
  for (size_t key = 0; key < count; ++key) {
    const Value& left = a.key[key];
    const Value& right = b.key[key];
    const int order =
        left.type() == FieldType::Text ? left.toText().compare(right.toText()) : Value::compare(left, right);
    if (order != 0) return isDescending(key) ? -order : order;
  }
  return 0;
}

bool Ordering::operator()(const Position& a, const Position& b) const {
  if (const int order = compareKeys(a, b); order != 0) return order < 0;
  // Of two places with equal keys, the one without rank comes first; when neither has one, neither
  // is before the other, as a sorted map requires.
  if (!a.rank || !b.rank) return !a.rank && b.rank;
  return newestFirst ? *a.rank > *b.rank : *a.rank < *b.rank;
}

bool Ordering::operator==(const Ordering& other) const {
  const auto sameKey = [](const SortKey& a, const SortKey& b) {
    return a.field.hash == b.field.hash && a.descending == b.descending;
  };
  return computed == other.computed && newestFirst == other.newestFirst &&
         std::ranges::equal(keys, other.keys, sameKey);
}
