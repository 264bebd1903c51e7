/*
 * Turns a tree of conditions into one SQL expression with its bound values. The translator walks
 * the tree: links become bracketed chains, and each test of a field becomes a comparison of SQL
 * terms chosen by the field's type. Exact tests use the column itself, while searches and
 * orderings use its folded or sort term, so the value must be folded in the same way. Where a
 * folded column exists, equality tests ask it first and let the exact test decide.
 */
#include "data/engine/sql_condition.h"

#include "core/text.h"
#include "data/errors.h"

namespace {

using Test = Condition::Test;

/// The lowest text above all that begin with the prefix.
QString afterPrefix(QString prefix) {
  // From U+D7FF on, adding one could give a surrogate or break a pair, so the highest code point
  // is appended instead. Otherwise the last character is raised: abc gives abd. The prefix must
  // not be empty, which compare() sees to.
  if (prefix.back().unicode() >= 0xd7ff) return prefix + QString::fromUcs4(U"\U0010ffff");
  prefix.back() = QChar(prefix.back().unicode() + 1);
  return prefix;
}

const char* operatorOf(Test test) {
  switch (test) {
    case Test::Less: return " < ";
    case Test::LessOrEqual: return " <= ";
    case Test::Greater: return " > ";
    case Test::GreaterOrEqual: return " >= ";
    default: return " = ";
  }
}

Sql oneOf(const QString& term, const std::vector<Value>& values, const std::function<Value(const Value&)>& convert) {
  Sql list;
  for (const Value& value : values) list.add(", ", parameter(convert(value)));
  // The list must hold at least one value, since IN () is not valid everywhere; translate()
  // answers an empty list before it gets here.
  return values.size() == 1 ? Sql(term + " = ") + list : Sql(term + " IN (") + list + ")";
}

Value foldedValue(const Value& value) { return folded(value.toText()); }

// Holds the layout by reference, so it must not outlive it; sqlOf() uses one for a single call.
class Translator {
 public:
  Translator(const Layout& layout, bool onServer) : layout_(layout), onServer_(onServer) {}

  Sql translate(const Condition& condition) const {
    const Condition::Node* node = condition.node();
    // A condition without a node sets no limit, so every row passes.
    if (!node) return "1 = 1";
    switch (node->test) {
      case Test::And:
      case Test::Or: return chain(condition);
      case Test::Not: return "NOT (" + translate(node->operands[0]) + ")";
      case Test::Empty: return isEmpty(layout_.declared(node->field));
      default: break;
    }
    const FieldInfo& field = layout_.declared(node->field);
    if (node->otherField) return compareFields(field, node->test, layout_.declared(*node->otherField));
    // With no values to meet, no row passes, whatever the test.
    if (node->values.empty()) return "1 = 0";
    if (node->test == Test::Equal || node->test == Test::In) return equals(field, node->values);
    std::vector<Sql> alternatives;
    // Several values are alternatives: Contains with ab and cd finds rows that hold either.
    for (const Value& value : node->values) alternatives.push_back(compare(field, node->test, value));
    return joined(alternatives, " OR ");
  }

 private:
  /// As a balanced tree, because the engines limit how deep an expression may be.
  static Sql joined(std::span<const Sql> parts, const char* word) {
    // Four parts become ((a AND b) AND (c AND d)), and a thousand nest only about ten deep. The
    // parts must not be empty, or the halving would never end.
    if (parts.size() == 1) return parts[0];
    const size_t half = parts.size() / 2;
    return "(" + joined(parts.first(half), word) + word + joined(parts.subspan(half), word) + ")";
  }

  Sql chain(const Condition& condition) const {
    const Test test = condition.node()->test;
    std::vector<Sql> parts;
    // Nested links of the same kind are flattened first, so that a long one-sided chain can be
    // balanced by joined().
    for (const Condition* operand : operandsOf(condition, test)) parts.push_back(translate(*operand));
    return joined(parts, test == Test::And ? " AND " : " OR ");
  }

  QString exactTerm(const FieldInfo& field) const {
    // Trailing spaces of a memo do not count in an exact comparison; equals() takes them off the
    // value as well.
    return field.type == FieldType::Memo ? "rtrim(" + layout_.column(field) + ", ' ')" : layout_.column(field);
  }

  QString textTerm(const FieldInfo& field) const {
    const QString& column = layout_.column(field);
    switch (field.type) {
      case FieldType::Text:
      case FieldType::Memo: return column;
      case FieldType::Integer:
      case FieldType::Logical: return "CAST(" + column + " AS TEXT)";
      case FieldType::Decimal:
        return onServer_ ? "CAST(trim_scale(" + column + ") AS TEXT)"
                         : "rtrim(rtrim(printf('%.6f', " + column + "), '0'), '.')";
      case FieldType::Date:
      case FieldType::DateTime:
        // Turns 2024-03-09 14:05:00 into 09.03.2024 14:05:00, without any milliseconds. An empty
        // date leaves only the two points, which ltrim removes, so it gives an empty text.
        return QString(
                   "ltrim(substr(%1, 9, 2) || '.' || substr(%1, 6, 2) || '.' || substr(%1, 1, 4) || substr(%1, 11, 9), "
                   "'.')")
            .arg(column);
      default: throw DataError({DataFailure::NotSearchableAsText, {}, {field.name}});
    }
  }

  QString foldedTerm(const FieldInfo& field) const {
    return isTextual(field.type) ? layout_.sortTerm(field) : textTerm(field);
  }
  QString caselessTerm(const FieldInfo& field) const { return "zelto_caseless(" + textTerm(field) + ')'; }
  Sql position(const FieldInfo& field, const Sql& part) const {
    // Both functions count from 1 and give 0 when the part is not found, which the callers rely
    // on.
    return Sql((onServer_ ? "strpos(" : "instr(") + foldedTerm(field) + ", ") + part + ")";
  }

  /// Puts the wider test of the folded column, which has the index, before an exact one.
  Sql indexed(const FieldInfo& field, const std::vector<Value>& values, const Sql& exact) const {
    // Without a folded column there is nothing to narrow by, and the exact test stands alone.
    if (!layout_.hasFoldedColumn(field)) return exact;
    return "(" + oneOf(layout_.sortTerm(field), values, foldedValue) + " AND " + exact + ")";
  }

  Sql isEmpty(const FieldInfo& field) const {
    if (!isTextual(field.type)) return equals(field, {Value::emptyOf(field.type)});
    // A text also counts as empty when only its caseless form is.
    return indexed(field, {""}, '(' + layout_.column(field) + " = '' OR " + caselessTerm(field) + " = '')");
  }

  Sql equals(const FieldInfo& field, const std::vector<Value>& values) const {
    return indexed(field, values, oneOf(exactTerm(field), values, [&](const Value& value) {
                     return isTextual(field.type) ? withoutTrailingBlanks(value.toText())
                                                  : comparableWith(field.type, value);
                   }));
  }

  Sql compare(const FieldInfo& field, Test test, const Value& value) const {
    const QString text = folded(value.toText());
    switch (test) {
      // The whole equality is negated, including its folded part, so a row that agrees in the
      // folded text but differs exactly still passes.
      case Test::NotEqual: return "NOT (" + equals(field, {value}) + ")";
      case Test::SameText:
        // The value is bound unfolded, because the same SQL function is applied to both sides.
        return indexed(field, {value}, {caselessTerm(field) + " = zelto_caseless(?)", {value.toText()}});
      case Test::Contains: return text.isEmpty() ? "1 = 1" : position(field, parameter(text)) + " > 0";
      case Test::BeginsWith:
        if (text.isEmpty()) return "1 = 1";
        // A range rather than a search for the position, so that an index on the term can be used:
        // abc asks for texts from abc up to, but not including, abd.
        return {'(' + foldedTerm(field) + " >= ? AND " + foldedTerm(field) + " < ?)", {text, afterPrefix(text)}};
      default:
        // Only the ordered tests get here. A text is compared folded, to suit the sort term; other
        // values take the field's own type.
        return Sql(layout_.sortTerm(field) + operatorOf(test)) +
               parameter(isTextual(field.type) ? text : comparableWith(field.type, value));
    }
  }

  Sql compareFields(const FieldInfo& field, Test test, const FieldInfo& other) const {
    switch (test) {
      case Test::In:
      case Test::Equal: return exactTerm(field) + " = " + exactTerm(other);
      case Test::NotEqual: return exactTerm(field) + " <> " + exactTerm(other);
      case Test::SameText: return caselessTerm(field) + " = " + caselessTerm(other);
      case Test::Contains: return position(field, foldedTerm(other)) + " > 0";
      // The prefix differs from row to row, so there is no fixed range to ask for; it has to be
      // found at the first position instead.
      case Test::BeginsWith: return position(field, foldedTerm(other)) + " = 1";
      default: return layout_.sortTerm(field) + operatorOf(test) + layout_.sortTerm(other);
    }
  }

  const Layout& layout_;
  bool onServer_;
};

}  // namespace

Sql sqlOf(const Condition& condition, const Layout& layout, bool onServer) {
  return Translator(layout, onServer).translate(condition);
}

std::vector<const Condition*> operandsOf(const Condition& chain, Condition::Test link) {
  std::vector<const Condition*> operands;
  // An explicit stack instead of recursion, so that a very long chain does not exhaust the call
  // stack.
  for (std::vector open{&chain}; !open.empty();) {
    const Condition* next = open.back();
    open.pop_back();
    if (next->node() && next->node()->test == link) {
      // The right operand is pushed first so that the left one is taken first: (a AND b) AND c
      // gives a, b, c.
      open.insert(open.end(), {&next->node()->operands[1], &next->node()->operands[0]});
    } else {
      // The pointers lead into the given condition and are valid only as long as it is.
      operands.push_back(next);
    }
  }
  return operands;
}
