#pragma once

#include "data/cursor.h"
#include "data/expression.h"

class Session;

/// Gives the texts that come from tables and files their value: conditions, colours, call texts and sums of fields. It
/// knows fields, what data/expression.h lists, and registered operations. Anything else is an Error; nothing is run.
///
/// A name is, in this order: a field of the given row or selected cursor; a defined name; `alias.field` of the session.
/// Texts are equal when they are the same to the letter, trailing blanks aside, and are ordered folded.
/// Built in are EMPTY, IIF, INLIST, BETWEEN, ALLTRIM, UPPER, LOWER, LEFT, VAL, DATE, DTOC and RGB (red + 256 * green +
/// 65536 * blue).
class Evaluator {
 public:
  using Arguments = std::vector<Value>;
  using Operation = std::function<Value(const Arguments&)>;

  /// Without tables.
  Evaluator() = default;
  /// Bare field names are those of `selected`.
  explicit Evaluator(Session& session, AnyCursor selected = {}) : session_(&session), selected_(std::move(selected)) {}

  /// A name of the caller's own, which may hold points: "Thisform.nActiveModul".
  Evaluator& define(const QString& name, const Value& value);
  /// Without arguments it can also be written without brackets.
  Evaluator& defineOperation(const QString& name, Operation operation);

  Value evaluate(const QString& text) const;
  /// `row` stands in for the current record of the selected cursor and of the cursor of the row's table.
  Value evaluate(const Expression& expression, const Record* row = nullptr) const;
  /// The values of a list such as `"kunden", 2, .T.`.
  Arguments evaluateList(const QString& text) const;
  /// The test of a row by a condition, which may begin with "FOR". A blank one is true for all rows. The session must
  /// outlive the test.
  std::function<bool(const Record&)> predicate(const QString& condition) const;

 private:
  Value valueOfName(const QString& name, const Record* row) const;
  Value call(const Expression& expression, const Record* row) const;
  bool isTrue(const Expression& expression, const Record* row) const;

  Session* session_ = nullptr;
  AnyCursor selected_;
  std::map<QString, Operation> operations_;
};

/// The value of an expression over a session's current records, pending changes included: "stamm.kd_nr".
Value getuvalue(Session& session, const QString& expression, const AnyCursor& selected = {});
/// Sets the field "alias.field" of a session's current record. The change stays pending.
void setuvalue(Session& session, const Value& value, const QString& target);
