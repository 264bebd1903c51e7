#include "messaging/mailmerge/rules/engine_condition.h"

namespace messaging {
namespace {

using Kind = Expression::Kind;
using Test = Condition::Test;

/// A condition, and whether it is exactly the expression's, or only wider.
struct Part {
  Condition condition;
  bool exact = true;
};

/// The family of values that the evaluator compares with each other.
int familyOf(FieldType type) {
  switch (type) {
    case FieldType::Text:
    case FieldType::Memo: return 0;
    case FieldType::Integer:
    case FieldType::Decimal: return 1;
    case FieldType::Date:
    case FieldType::DateTime: return 2;
    default: return int(type) + 10;
  }
}

class Translator {
 public:
  Translator(const QString& alias, const TableDef& table) : prefix_(alias.toLower() + '.'), table_(table) {}

  std::optional<Part> translate(const Expression& term) const {
    switch (term.kind) {
      case Kind::And: return both(term, true);
      case Kind::Or: return both(term, false);
      case Kind::Not: {
        const auto inner = translate(term.operands.at(0));
        if (!inner || !inner->exact) return std::nullopt;
        return Part{!inner->condition};
      }
      case Kind::ContainedIn: return contained(term);
      case Kind::Equal:
      case Kind::NotEqual:
      case Kind::Less:
      case Kind::LessOrEqual:
      case Kind::Greater:
      case Kind::GreaterOrEqual: return compared(term);
      default: return std::nullopt;
    }
  }

 private:
  /// `and` keeps what either side can say; `or` needs both.
  std::optional<Part> both(const Expression& term, bool isAnd) const {
    const auto a = translate(term.operands.at(0)), b = translate(term.operands.at(1));
    if (a && b) return Part{isAnd ? a->condition && b->condition : a->condition || b->condition, a->exact && b->exact};
    if (!isAnd) return std::nullopt;
    if (a) return Part{a->condition, false};
    if (b) return Part{b->condition, false};
    return std::nullopt;
  }

  /// A field of the table, as it is named, or as it stands in `upper()`.
  const FieldInfo* fieldOf(const Expression& term, bool upperToo) const {
    if (upperToo && term.kind == Kind::Call && term.name == "upper" && term.operands.size() == 1)
      return fieldOf(term.operands[0], false);
    if (term.kind != Kind::Name || !term.name.startsWith(prefix_)) return nullptr;
    return table_.find(term.name.mid(prefix_.size()));
  }

  static bool isLiteral(const Expression& term) { return term.kind == Kind::Literal; }

  /// `"TEXT" $ upper(st.field)`: the engine's caseless containment holds wherever the exact one does.
  std::optional<Part> contained(const Expression& term) const {
    const Expression &part = term.operands.at(0), &whole = term.operands.at(1);
    const FieldInfo* field = fieldOf(whole, true);
    if (!field || !isLiteral(part) || familyOf(field->type) != 0 || part.literal.type() != FieldType::Text)
      return std::nullopt;
    if (part.literal.toText().isEmpty()) return Part{Condition::never()};
    return Part{Condition(*field, Test::Contains, {part.literal}), false};
  }

  /// A field compared with a value of its own family. Capitals compared (`upper(st.name) = "X"`) stay with the
  /// evaluator: no test of the engine is sure to let through every row whose capitals are equal.
  std::optional<Part> compared(const Expression& term) const {
    static const std::map<Kind, std::pair<Test, Test>> tests = {
        {Kind::Equal, {Test::Equal, Test::Equal}},
        {Kind::NotEqual, {Test::NotEqual, Test::NotEqual}},
        {Kind::Less, {Test::Less, Test::Greater}},
        {Kind::LessOrEqual, {Test::LessOrEqual, Test::GreaterOrEqual}},
        {Kind::Greater, {Test::Greater, Test::Less}},
        {Kind::GreaterOrEqual, {Test::GreaterOrEqual, Test::LessOrEqual}}};
    const bool fieldFirst = isLiteral(term.operands.at(1));
    const Expression& side = term.operands.at(fieldFirst ? 0 : 1);
    const Expression& value = term.operands.at(fieldFirst ? 1 : 0);
    if (!isLiteral(value)) return std::nullopt;
    const auto [asWritten, turned] = tests.at(term.kind);
    const Test test = fieldFirst ? asWritten : turned;
    const FieldInfo* field = fieldOf(side, false);
    if (!field || familyOf(field->type) != familyOf(value.literal.type())) return std::nullopt;
    return Part{Condition(*field, test, {value.literal})};
  }

  QString prefix_;
  const TableDef& table_;
};

}  // namespace

Condition engineCondition(const Expression& expression, const QString& alias, const TableDef& table) {
  const auto part = Translator(alias, table).translate(expression);
  return part ? part->condition : Condition();
}

}  // namespace messaging
