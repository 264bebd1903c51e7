#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "core/dates.h"
#include "data/value.h"

class Condition;

/// A field as it is declared, without its compile-time types.
struct FieldInfo {
  const char* name = "";
  FieldType type = FieldType::Text;
  /// Characters of a text; all characters of a number, its point included. 0: no limit.
  int width = 0;
  int decimals = 0;
  /// Stands for the name, whatever its letter case, in quick lookups.
  quint64 hash = hashOf(name);

  static constexpr quint64 hashOf(const char* name) {
    quint64 hash = 14695981039346656037ULL;
    for (; *name; ++name) hash = (hash ^ quint8(*name >= 'A' && *name <= 'Z' ? *name + 32 : *name)) * 1099511628211ULL;
    return hash;
  }
  /// A field whose name comes from data.
  static FieldInfo named(const QString& name, FieldType type, int width = 0, int decimals = 0);
};

/// A test of a row. It runs as SQL with bound values on the database and gives the same answers in memory.
/// It is written with fields: `Lager::filiale == 1 && Lager::vk_datum.isEmpty()`. The default is true for all rows.
class Condition {
 public:
  enum class Test {
    Equal,
    NotEqual,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    In,
    Empty,
    SameText,
    BeginsWith,
    Contains,
    And,
    Or,
    Not
  };
  struct Node {
    Test test;
    FieldInfo field;
    std::vector<Value> values;
    /// In place of `values` when two fields are compared.
    std::optional<FieldInfo> otherField;
    std::vector<Condition> operands;
  };

  Condition() = default;
  Condition(const FieldInfo& field, Test test, std::vector<Value> values = {});
  Condition(const FieldInfo& field, Test test, const FieldInfo& otherField);
  /// True for no row; the start of a chain of `|=`.
  static Condition never();

  Condition& operator&=(const Condition& other) { return *this = *this && other; }
  Condition& operator|=(const Condition& other) { return *this = *this || other; }
  friend Condition operator&&(const Condition& a, const Condition& b);
  friend Condition operator||(const Condition& a, const Condition& b);
  friend Condition operator!(const Condition& a);

  bool matches(const class Record& row) const;
  /// Null for the condition that is always true.
  const Node* node() const { return node_.get(); }

 private:
  std::shared_ptr<const Node> node_;
};

/// One key of a sort order.
struct SortKey {
  SortKey(const FieldInfo& field, bool descending = false) : field(field), descending(descending) {}
  FieldInfo field;
  bool descending;
};

/// A field with its new value: `Lager::vk_datum.to(today())`.
struct Assignment {
  FieldInfo field;
  Value value;
};

/// A field of value type V, of whichever table; what controls and twins of different tables take.
template <class V>
struct FieldOf : FieldInfo {
  using Type = V;
  using Test = Condition::Test;

  /// Texts are equal when they are the same to the letter, trailing blanks aside; they are ordered folded.
  Condition operator==(const V& value) const { return {*this, Test::Equal, {value}}; }
  Condition operator!=(const V& value) const { return {*this, Test::NotEqual, {value}}; }
  Condition operator<(const V& value) const { return {*this, Test::Less, {value}}; }
  Condition operator<=(const V& value) const { return {*this, Test::LessOrEqual, {value}}; }
  Condition operator>(const V& value) const { return {*this, Test::Greater, {value}}; }
  Condition operator>=(const V& value) const { return {*this, Test::GreaterOrEqual, {value}}; }
  Condition compared(Test test, const FieldOf& other) const { return {*this, test, other}; }
  Condition between(const V& low, const V& high) const { return *this >= low && *this <= high; }
  Condition within(const Period& period) const { return between(period.from, period.to); }
  Condition in(const std::vector<V>& values) const { return {*this, Test::In, {values.begin(), values.end()}}; }
  Condition isEmpty() const { return {*this, Test::Empty}; }
  Condition isFilled() const { return !isEmpty(); }

  /// The comparisons of core/text.h: sameText, beginsWith and containsText.
  Condition is(const QString& text) const { return {*this, Test::SameText, {text}}; }
  Condition beginsWith(const QString& prefix) const { return {*this, Test::BeginsWith, {prefix}}; }
  Condition contains(const QString& part) const { return {*this, Test::Contains, {part}}; }

  SortKey descending() const { return {*this, true}; }
  Assignment to(const V& value) const { return {*this, value}; }
};

/// A field that belongs to Owner: a table, or a group of fields that several tables share.
template <class Owner, class V>
struct Field : FieldOf<V> {};

/// An index order of Owner.
template <class Owner>
struct Order {
  const char* name;
};
