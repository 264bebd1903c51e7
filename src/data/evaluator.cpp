/*
 * Computes the value of parsed expressions by walking their tree recursively. Text is parsed
 * first, then evaluate handles a node by its kind: names go to valueOfName, calls to call,
 * conditions through isTrue, and the remaining kinds have both operands evaluated and joined by
 * combined. Comparisons there rest on ordering and areEqual, arithmetic on sum, and values that do
 * not fit together end in an Error. The optional row is handed down through the whole walk, so
 * that one parsed condition can test many records.
 */
#include "data/evaluator.h"

#include "core/numbers.h"
#include "core/text.h"
#include "data/session.h"

namespace {

using Kind = Expression::Kind;
using Arguments = Evaluator::Arguments;

/// Values of one family can be compared.
FieldType familyOf(const Value& value) {
  // Integers go with decimals and points in time with dates; any other type is a family of its
  // own.
  if (value.type() == FieldType::Integer) return FieldType::Decimal;
  return value.type() == FieldType::DateTime ? FieldType::Date : value.type();
}

[[noreturn]] void throwMismatch(const Value& a, const Value& b) {
  throw Error(
      QString("Die Werte \"%1\" und \"%2\" passen im Ausdruck nicht zueinander.").arg(a.display(), b.display()));
}

// Value::compare is reached only by values of one family: 3 against 2.5 is compared, 3 against "3"
// throws.
int ordering(const Value& a, const Value& b) {
  if (familyOf(a) != familyOf(b)) throwMismatch(a, b);
  return Value::compare(a, b);
}

bool areEqual(const Value& a, const Value& b) {
  // This goes first so that unlike families throw instead of counting as unequal. Texts are
  // ordered folded, so "Abc" and "abc" can pass with 0 and need the exact comparison below; for
  // such a pair <= and >= hold while equality does not.
  if (ordering(a, b) != 0) return false;
  return a.type() != FieldType::Text || withoutTrailingBlanks(a.toText()) == withoutTrailingBlanks(b.toText());
}

/// Adds numbers, joins texts, moves a date by days and counts the days between dates.
Value sum(const Value& a, const Value& b, int sign) {
  using enum FieldType;
  // The order of the operands counts: a date plus a number moves the date, a number plus a date
  // throws. Two integers give an integer; a decimal on either side makes the result decimal.
  const std::pair families{familyOf(a), familyOf(b)};
  if (families == std::pair{Decimal, Decimal}) {
    const Value total = a.toDecimal() + b.toDecimal() * sign;
    return a.type() == Integer && b.type() == Integer ? Value(total.toInt()) : total;
  }
  if (families == std::pair{Text, Text} && sign > 0) return QString(a.toText() + b.toText());
  if (families == std::pair{Date, Decimal}) return a.toDate().addDays(b.toDecimal().toInt() * sign);
  // With 10 March as a and 1 March as b this gives 9; it is negative when a is the earlier date.
  if (families == std::pair{Date, Date} && sign < 0) return b.toDate().daysTo(a.toDate());
  throwMismatch(a, b);
}

Value combined(Kind kind, const Value& a, const Value& b) {
  switch (kind) {
    case Kind::Equal: return areEqual(a, b);
    case Kind::NotEqual: return !areEqual(a, b);
    case Kind::Less: return ordering(a, b) < 0;
    case Kind::LessOrEqual: return ordering(a, b) <= 0;
    case Kind::Greater: return ordering(a, b) > 0;
    case Kind::GreaterOrEqual: return ordering(a, b) >= 0;
    // An empty text would be found in any text, so it is ruled out first and gives false.
    case Kind::ContainedIn: return !a.toText().isEmpty() && b.toText().contains(a.toText());
    default: return sum(a, b, kind == Kind::Minus ? -1 : 1);
  }
}

Value rgb(const Arguments& parts) {
  const auto isByte = [](const Value& part) { return part.toInt() >= 0 && part.toInt() <= 255; };
  // Checked before the shifts, since a part beyond one byte would spill into the bits of the next.
  // The parts 255, 128, 0 give 255 + 128 * 256 = 33023.
  if (!std::ranges::all_of(parts, isByte)) throw Error("Die Anteile einer Farbe liegen zwischen 0 und 255.");
  return parts[0].toInt() | parts[1].toInt() << 8 | parts[2].toInt() << 16;
}

// Stops at the first match, so a value of another family throws when it is reached but goes
// unnoticed behind a match.
Value isInList(const Arguments& values) {
  return std::any_of(values.begin() + 1, values.end(), [&](const Value& other) { return areEqual(values[0], other); });
}

struct BuiltIn {
  Value (*operation)(const Arguments&);
  size_t arguments;
  bool takesMore = false;
};

// Null for a wrong number of arguments as well as for an unknown name, which lets the operations
// index their arguments unchecked. LEFT raises a negative count to 0, because QString::left would
// return the whole text for it.
const BuiltIn* builtIn(const QString& name, size_t arguments) {
  static const std::map<QString, BuiltIn> all{
      {"empty", {[](const Arguments& a) -> Value { return a[0].isEmpty(); }, 1}},
      {"inlist", {isInList, 2, true}},
      {"between",
       {[](const Arguments& a) -> Value { return ordering(a[0], a[1]) >= 0 && ordering(a[0], a[2]) <= 0; }, 3}},
      {"alltrim", {[](const Arguments& a) -> Value { return a[0].toText().trimmed(); }, 1}},
      {"upper", {[](const Arguments& a) -> Value { return a[0].toText().toUpper(); }, 1}},
      {"lower", {[](const Arguments& a) -> Value { return a[0].toText().toLower(); }, 1}},
      {"left", {[](const Arguments& a) -> Value { return a[0].toText().left(std::max<qint64>(a[1].toInt(), 0)); }, 2}},
      {"val", {[](const Arguments& a) -> Value { return leadingNumber(a[0].toText()); }, 1}},
      {"date", {[](const Arguments&) -> Value { return today(); }, 0}},
      {"dtoc", {[](const Arguments& a) -> Value { return formatDate(a[0].toDate()); }, 1}},
      {"rgb", {rgb, 3}},
  };
  const auto found = all.find(name);
  if (found == all.end()) return nullptr;
  const BuiltIn& known = found->second;
  return arguments == known.arguments || (known.takesMore && arguments > known.arguments) ? &known : nullptr;
}

[[noreturn]] void throwUnknown(const QString& name) {
  throw Error(QString("\"%1\" ist im Ausdruck nicht bekannt.").arg(name));
}

}  // namespace

Evaluator& Evaluator::define(const QString& name, const Value& value) {
  return defineOperation(name, [value](const Arguments&) { return value; });
}

Evaluator& Evaluator::defineOperation(const QString& name, Operation operation) {
  // Keys are lower case, while valueOfName and call look a name up just as the expression holds
  // it. A second definition of a name replaces the first.
  operations_[name.toLower()] = std::move(operation);
  return *this;
}

Value Evaluator::evaluate(const QString& text) const { return evaluate(parseExpression(text)); }

Value Evaluator::evaluate(const Expression& expression, const Record* row) const {
  const auto& operands = expression.operands;
  switch (expression.kind) {
    case Kind::Literal: return expression.literal;
    case Kind::Name: return valueOfName(expression.name, row);
    case Kind::Call: return call(expression, row);
    // The right side is not evaluated once the left one decides, so an error in it stays unnoticed
    // then; the same holds for And.
    case Kind::Or: return isTrue(operands[0], row) || isTrue(operands[1], row);
    case Kind::And: return isTrue(operands[0], row) && isTrue(operands[1], row);
    case Kind::Not: return !isTrue(operands[0], row);
    default: {
      const Value left = evaluate(operands[0], row);
      return combined(expression.kind, left, evaluate(operands[1], row));
    }
  }
}

Arguments Evaluator::evaluateList(const QString& text) const {
  Arguments values;
  for (const Expression& item : parseExpressionList(text)) values.push_back(evaluate(item));
  return values;
}

std::function<bool(const Record&)> Evaluator::predicate(const QString& condition) const {
  if (isBlank(condition)) return [](const Record&) { return true; };
  static const QRegularExpression leadingFor(R"(^\s*for\b)", QRegularExpression::CaseInsensitiveOption);
  // The condition is parsed once, here, so a malformed one fails before any row is tested. The
  // test keeps its own copy of the evaluator: later definitions do not reach it, and the evaluator
  // itself may be gone by then.
  return [*this, test = parseExpression(QString(condition).remove(leadingFor))](const Record& row) {
    return isTrue(test, &row);
  };
}

bool Evaluator::isTrue(const Expression& expression, const Record* row) const {
  const Value value = evaluate(expression, row);
  if (value.type() != FieldType::Logical) throw Error(QString("\"%1\" ist keine Bedingung.").arg(value.display()));
  return value.toBool();
}

Value Evaluator::valueOfName(const QString& name, const Record* row) const {
  if (row && row->table().find(name)) return row->value(name);
  if (selected_.isOpen() && selected_.table().find(name)) return selected_.record().value(name);
  // A name without brackets runs its operation with an empty list, so an operation that needs
  // arguments must check their number itself.
  if (const auto defined = operations_.find(name); defined != operations_.end()) return defined->second({});

  const QString alias = name.section('.', 0, 0);
  const QString field = name.section('.', 1);
  if (field.isEmpty()) throwUnknown(name);
  if (row && sameText(row->table().name, alias)) return row->value(field);
  if (!session_) throwUnknown(name);
  const AnyCursor cursor = session_->cursor(alias);
  // A working list has no name of its own; it is known by the alias of its cursor.
  const bool standsIn = row && (cursor == selected_ || &cursor.table() == &row->table());
  return (standsIn ? *row : cursor.record()).value(field);
}

Value Evaluator::call(const Expression& expression, const Record* row) const {
  const auto& operands = expression.operands;
  // Handled before the arguments are evaluated, so that only the chosen branch is, and ahead of
  // the registered operations, which therefore cannot replace it.
  if (expression.name == "iif" && operands.size() == 3)
    return evaluate(operands[isTrue(operands[0], row) ? 1 : 2], row);

  const auto defined = operations_.find(expression.name);
  const BuiltIn* known = builtIn(expression.name, operands.size());
  if (defined == operations_.end() && !known) throwUnknown(expression.name + "()");
  Arguments arguments;
  for (const Expression& operand : operands) arguments.push_back(evaluate(operand, row));
  // A registered operation wins over a built-in one of the same name and receives any number of
  // arguments.
  return defined != operations_.end() ? defined->second(arguments) : known->operation(arguments);
}

Value getuvalue(Session& session, const QString& expression, const AnyCursor& selected) {
  return Evaluator(session, selected).evaluate(expression);
}

void setuvalue(Session& session, const Value& value, const QString& target) {
  const AnyCursor cursor = session.cursor(target.section('.', 0, 0).trimmed());
  const FieldInfo* field = cursor.table().find(target.section('.', 1));
  if (!field) throw DataError(QString("Das Feld %1 gibt es nicht.").arg(target));
  cursor.setValue(*field, value);
}
