/*
 * Builds a filter as a tree of nodes and evaluates it against one record in memory. The operators
 * join whole conditions into And, Or and Not nodes, and `matches` walks down to the leaves, which
 * compare a field with given values or with another field of the same record. A condition without
 * a node sets no limit, and each operator keeps to that meaning.
 */
#include "core/text.h"
#include "data/row.h"

namespace {

using Test = Condition::Test;

// The type of `a` alone decides: as text, "AB" equals "AB  ", while the ordering tests compare
// without this trimming.
bool equal(const Value& a, const Value& b) {
  if (a.type() != FieldType::Text) return Value::compare(a, b) == 0;
  return withoutTrailingBlanks(a.toText()) == withoutTrailingBlanks(b.toText());
}

bool passes(Test test, const Value& value, const Value& operand) {
  switch (test) {
    case Test::NotEqual: return !equal(value, operand);
    case Test::Less: return Value::compare(value, operand) < 0;
    case Test::LessOrEqual: return Value::compare(value, operand) <= 0;
    case Test::Greater: return Value::compare(value, operand) > 0;
    case Test::GreaterOrEqual: return Value::compare(value, operand) >= 0;
    case Test::SameText: return sameText(value.toText(), operand.toText());
    case Test::BeginsWith: return beginsWith(value.toText(), operand.toText());
    case Test::Contains: return containsText(value.toText(), operand.toText());
    default: return equal(value, operand);
  }
}

}  // namespace

Condition::Condition(const FieldInfo& field, Test test, std::vector<Value> values)
    : node_(new Node{.test = test, .field = field, .values = std::move(values)}) {}

Condition::Condition(const FieldInfo& field, Test test, const FieldInfo& otherField)
    : node_(new Node{.test = test, .field = field, .otherField = otherField}) {}

Condition Condition::never() { return !Condition(); }

// An unlimited side adds nothing, so the other is returned unwrapped.
Condition operator&&(const Condition& a, const Condition& b) {
  if (!a.node_ || !b.node_) return a.node_ ? a : b;
  Condition both;
  both.node_.reset(new Condition::Node{.test = Test::And, .operands = {a, b}});
  return both;
}

// One unlimited side already lets every row through, so the result stays without a node.
Condition operator||(const Condition& a, const Condition& b) {
  Condition either;
  if (a.node_ && b.node_) either.node_.reset(new Condition::Node{.test = Test::Or, .operands = {a, b}});
  return either;
}

// Negating an unlimited condition still makes a node, whose missing operand matches every row, so
// the result matches none.
Condition operator!(const Condition& a) {
  Condition opposite;
  opposite.node_.reset(new Condition::Node{.test = Test::Not, .operands = {a}});
  return opposite;
}

bool Condition::matches(const Record& row) const {
  if (!node_) return true;
  const auto& operands = node_->operands;
  switch (node_->test) {
    case Test::And: return operands[0].matches(row) && operands[1].matches(row);
    case Test::Or: return operands[0].matches(row) || operands[1].matches(row);
    case Test::Not: return !operands[0].matches(row);
    case Test::Empty: return row.value(node_->field).isEmpty();
    default: break;
  }
  const auto passesWith = [&](const Value& operand) { return passes(node_->test, row.value(node_->field), operand); };
  // One passing value is enough: equality with 3 and 5 accepts a 5, and an empty list accepts no
  // row.
  return node_->otherField ? passesWith(row.value(*node_->otherField)) : std::ranges::any_of(node_->values, passesWith);
}
