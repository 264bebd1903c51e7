#pragma once

#include <vector>

#include "data/value.h"

/// A parsed expression. It is only a tree: the Evaluator gives the names their meaning.
///
/// Literals are numbers with a point, texts in either kind of quotes, `.T.` and `.F.`. From the weakest to the
/// strongest binding, the operators are `OR`; `AND`; `NOT` or `!`; the comparisons `=`, `==`, `<>`, `!=`, `#`, `<`,
/// `<=`, `>`, `>=` and `$` (is contained in); `+` and `-`. The words may stand between points, and no letter case
/// counts.
struct Expression {
  enum class Kind {
    Literal,
    Name,
    Call,
    Or,
    And,
    Not,
    Equal,
    NotEqual,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    ContainedIn,
    Plus,
    Minus,
  };

  Kind kind = Kind::Literal;
  std::vector<Expression> operands;
  /// Of a Name or Call: in small letters, with its points.
  QString name;
  Value literal;
};

/// A text that is anything but one expression is an Error.
Expression parseExpression(const QString& text);
/// Expressions between commas; none for a blank text.
std::vector<Expression> parseExpressionList(const QString& text);
