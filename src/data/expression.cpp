/*
 * Turns the text of an expression into a tree in two steps: the constructor cuts the whole text
 * into tokens, then the parsing methods take them from the front of the shared list. Each binding
 * level has a method that calls the next stronger one, from disjunction() down to term(), where a
 * bracket leads back to disjunction(). Text that does not fit ends in fail(), which throws.
 */
#include "data/expression.h"

#include "core/error.h"
#include "core/text.h"

namespace {

using Kind = Expression::Kind;
using Operators = std::initializer_list<std::pair<const char*, Kind>>;

/// Limits the depth of the tree, and with it the recursion of parser and evaluator.
constexpr int maxTokens = 500;

class Parser {
 public:
  explicit Parser(const QString& text) : text_(text) {
    // The order of the alternatives matters. A name may hold points but stops before ".and.", so
    // "a.and.b" gives three tokens, and the operators of two characters come before the last
    // alternative, which takes any other single character, such as a quote that is never closed.
    static const QRegularExpression token(
        R"(\.(?:t|f|and|or|not)\.|[\pL_][\pL\d_]*(?:\.(?!(?:and|or|not)\.)[\pL_][\pL\d_]*)*|\d*\.\d+|\d+)"
        R"(|"[^"]*"|'[^']*'|[<>=!]=|<>|\S)",
        QRegularExpression::CaseInsensitiveOption);
    for (auto matches = token.globalMatch(text); matches.hasNext();) tokens_ << matches.next().captured();
    if (tokens_.size() > maxTokens) fail();
  }

  std::vector<Expression> wholeList() {
    if (tokens_.isEmpty()) return {};
    std::vector<Expression> items = list();
    // Tokens left over mean that two expressions stand side by side without an operator or comma,
    // as in "a b".
    if (!tokens_.isEmpty()) fail();
    return items;
  }

  [[noreturn]] void fail() const { throw Error(QString("Der Ausdruck \"%1\" ist ungültig.").arg(text_.left(200))); }

 private:
  // Removes the token only when it matches, so callers can try one after the other. A quoted text
  // still has its quotes here and is not mistaken for an operator word.
  bool take(const char* token) {
    if (tokens_.isEmpty() || !sameText(tokens_.first(), QString(token))) return false;
    tokens_.removeFirst();
    return true;
  }

  std::optional<Kind> takeOneOf(Operators operators) {
    for (const auto& [token, kind] : operators) {
      if (take(token)) return kind;
    }
    return std::nullopt;
  }

  // Groups from the left: 5-2-1 becomes (5-2)-1, which is 2, and not 5-(2-1), which is 4.
  Expression chain(Expression (Parser::*operand)(), Operators operators) {
    Expression left = (this->*operand)();
    while (const auto kind = takeOneOf(operators)) left = {*kind, {left, (this->*operand)()}};
    return left;
  }

  std::vector<Expression> list() {
    std::vector<Expression> items{disjunction()};
    while (take(",")) items.push_back(disjunction());
    return items;
  }

  Expression disjunction() { return chain(&Parser::conjunction, {{"or", Kind::Or}, {".or.", Kind::Or}}); }
  Expression conjunction() { return chain(&Parser::negation, {{"and", Kind::And}, {".and.", Kind::And}}); }

  Expression negation() {
    // The comparisons bind more strongly, so "not a = b" negates the whole comparison.
    if (take("not") || take(".not.") || take("!")) return {Kind::Not, {negation()}};
    return chain(&Parser::sum, {{"=", Kind::Equal},
                                {"==", Kind::Equal},
                                {"<>", Kind::NotEqual},
                                {"!=", Kind::NotEqual},
                                {"#", Kind::NotEqual},
                                {"<", Kind::Less},
                                {"<=", Kind::LessOrEqual},
                                {">", Kind::Greater},
                                {">=", Kind::GreaterOrEqual},
                                {"$", Kind::ContainedIn}});
  }

  Expression sum() { return chain(&Parser::term, {{"+", Kind::Plus}, {"-", Kind::Minus}}); }

  Expression term() {
    // A sign becomes a sum with 0 on the left and takes only the next term: -2+3 is (0-2)+3.
    if (const auto sign = takeOneOf({{"+", Kind::Plus}, {"-", Kind::Minus}})) return {*sign, {{.literal = 0}, term()}};
    if (take(".t.")) return {.literal = true};
    if (take(".f.")) return {.literal = false};
    if (take("(")) return closed(disjunction());
    if (tokens_.isEmpty()) fail();

    const QString token = tokens_.takeFirst();
    if (!token.front().isLetter() && token.front() != '_') return {.literal = literal(token)};
    if (!take("(")) return {Kind::Name, {}, token.toLower()};
    // Must come before list(), which needs at least one expression.
    if (take(")")) return {Kind::Call, {}, token.toLower()};
    return closed({Kind::Call, list(), token.toLower()});
  }

  Expression closed(Expression inner) {
    if (!take(")")) fail();
    return inner;
  }

  Value literal(const QString& token) const {
    if (token.size() >= 2 && (token.front() == '"' || token.front() == '\'')) return token.mid(1).chopped(1);
    if (!token.back().isDigit()) fail();
    bool isWhole = false;
    if (const qint64 number = token.toLongLong(&isWhole); isWhole) return number;
    // Reached by numbers with a point and by whole ones too large for qint64; the leading 0 turns
    // ".5" into "0.5".
    const auto number = Decimal::parse(QString('0' + token));
    if (!number) fail();
    return *number;
  }

  QString text_;
  QStringList tokens_;
};

}  // namespace

std::vector<Expression> parseExpressionList(const QString& text) { return Parser(text).wholeList(); }

Expression parseExpression(const QString& text) {
  Parser parser(text);
  const std::vector<Expression> items = parser.wholeList();
  // A blank text gives no item and "a, b" gives two; both are refused.
  if (items.size() != 1) parser.fail();
  return items.front();
}
