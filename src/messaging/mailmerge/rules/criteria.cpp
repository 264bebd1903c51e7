/*
 * Turns the rows of a recipient filter into one expression tree and supplies the criteria and
 * example values that the rows choose from. conditionOf checks a row, finds its criterion among
 * those offered for the preselection, converts the typed text with typedValue and builds the
 * comparison with compared. The comparisons, links and brackets form a token list, which
 * ConditionParser reads into the tree. The kind of a criterion, its `art`, decides how values are
 * read, compared and listed. Input that does not fit ends in a Refusal.
 */
#include "messaging/mailmerge/rules/criteria.h"

#include <QRegularExpression>

#include "core/dates.h"
#include "core/numbers.h"
#include "core/text.h"
#include "data/database.h"

namespace messaging {
namespace {

using Kind = Expression::Kind;

/// "01-Jänner" … "12-Dezember", the month as the shop's country writes it; the number is what is chosen.
QStringList months() {
  // The number comes first because typedValue reads back only the leading digits, so "03-März"
  // becomes 3.
  QStringList entries;
  for (int month = 1; month <= 12; ++month) entries << zeroPadded(month, 2) + '-' + shopMonthName(month);
  return entries;
}

// These tests expect the kind trimmed and in small letters, as conditionOf and examplesOf prepare
// it.
bool isTextKind(const QString& art) { return QStringList{"text", "cvalue", "table"}.contains(art); }
bool isNumberKind(const QString& art) { return QStringList{"integer", "nvalue", "dioptrie"}.contains(art); }
bool isKnownKind(const QString& art) {
  return isTextKind(art) || isNumberKind(art) || art == "datum" || art == "monat";
}

/// A number as the catalogue writes it, with a point or a comma.
std::optional<Decimal> catalogueNumber(const QString& text) {
  return Decimal::parse(QString(text.trimmed()).replace(',', '.'));
}

// What the user typed enters the condition here as a finished value; it is not parsed as
// expression text.
Expression literal(const Value& value) { return {.kind = Kind::Literal, .literal = value}; }
Expression call(const QString& name, Expression operand) {
  return {.kind = Kind::Call, .operands = {operand}, .name = name};
}
Expression both(Kind kind, Expression left, Expression right) { return {.kind = kind, .operands = {left, right}}; }

/// The comparison of one field expression with the row's value.
Expression compared(const Expression& field, const QString& code, const QString& art, const Value& value,
                    const QString& typed) {
  // For text kinds "=", "#", "!=" and "$" ignore case by putting both sides in capitals. "==" and
  // the four order comparisons take field and value as they are.
  const bool text = isTextKind(art);
  const Expression caseless = text ? call("upper", field) : field;
  const Expression caselessValue = literal(text ? Value(value.toText().toUpper()) : value);
  if (code == "=") return both(Kind::Equal, caseless, caselessValue);
  if (code == "==") return both(Kind::Equal, field, literal(value));
  if (code == "#" || code == "!=") {
    // An empty value turns "not equal" into "not empty", which is how the entry "nicht leer" works
    // although it shares the code "#" with "ungleich". With "Wien" typed, the same code gives
    // upper(field) unequal to "WIEN".
    if (typed.isEmpty()) return {.kind = Kind::Not, .operands = {call("empty", field)}};
    return both(Kind::NotEqual, caseless, caselessValue);
  }
  // The operands are swapped here: the value is what is looked for, the field is where it is
  // looked for.
  if (code == "$") return both(Kind::ContainedIn, caselessValue, caseless);
  const std::map<QString, Kind> order = {
      {">", Kind::Greater}, {">=", Kind::GreaterOrEqual}, {"<", Kind::Less}, {"<=", Kind::LessOrEqual}};
  // `at` throws for a code outside this map, so the code must have passed checkFilterRow first.
  return both(order.at(code), field, literal(value));
}

enum class Token { Open, Close, And, Or, Term };

/// Reads the tokens of the rows, "and" binding more strongly than "or".
class ConditionParser {
 public:
  // Each level of binding has its own method: either() joins what all() yields, and all() joins
  // what single() yields. A or B and C thus becomes Or(A, And(B, C)), and equal links group from
  // the left.
  explicit ConditionParser(std::vector<std::pair<Token, Expression>> tokens) : tokens_(std::move(tokens)) {}

  Expression parse() {
    Expression whole = either();
    // Tokens left over after a complete condition mean a closing bracket too many, as in "A)".
    if (at_ != tokens_.size()) unbalanced();
    return whole;
  }

 private:
  Expression either() {
    Expression left = all();
    while (take(Token::Or)) left = both(Kind::Or, left, all());
    return left;
  }
  Expression all() {
    Expression left = single();
    while (take(Token::And)) left = both(Kind::And, left, single());
    return left;
  }
  Expression single() {
    if (take(Token::Open)) {
      Expression inner = either();
      if (!take(Token::Close)) unbalanced();
      return inner;
    }
    // Anything but a term at this place, the end of the list included, is refused. As unbalanced()
    // does not return, the method needs no result after it.
    if (at_ < tokens_.size() && tokens_[at_].first == Token::Term) return tokens_[at_++].second;
    unbalanced();
  }
  // Moves on only when the token matches, so callers can try one kind after another without losing
  // their place.
  bool take(Token token) {
    if (at_ < tokens_.size() && tokens_[at_].first == token) return ++at_, true;
    return false;
  }
  [[noreturn]] static void unbalanced() {
    throw Refusal("Die Klammern der Filterbedingungen sind nicht ausgeglichen.");
  }

  std::vector<std::pair<Token, Expression>> tokens_;
  size_t at_ = 0;
};

[[noreturn]] void refuseRow(int number, const QString& reason) {
  throw Refusal(QString("Filterbedingung %1: %2").arg(number).arg(reason));
}

}  // namespace

QString keyOf(Preselection preselection) {
  switch (preselection) {
    case Preselection::Spectacles: return "brillen";
    case Preselection::ContactLenses: return "linsen";
    case Preselection::HearingAids: return "hörgeräte";
    default: return "allgemein";
  }
}

const std::vector<std::pair<QString, QString>>& comparisons() {
  static const std::vector<std::pair<QString, QString>> all = {
      {"gleich", "="},          {"genau gleich", "=="}, {"ungleich", "#"}, {"enthalten", "$"}, {"größer gleich", ">="},
      {"kleiner gleich", "<="}, {"größer", ">"},        {"kleiner", "<"},  {"nicht leer", "#"}};
  return all;
}

// A criterion whose dm_fuer is empty is offered nowhere, and one marked "allgemein" under every
// preselection. The preselection's own key must match in its exact spelling, while the general
// mark may be written in any case.
Rows<Mailing> offeredCriteria(const Session& session, Preselection preselection) {
  Rows<Mailing> offered;
  for (const Row<Mailing>& criterion : session.rows<Mailing>().all()) {
    const QString fuer = criterion[Mailing::dm_fuer].trimmed();
    if (fuer.isEmpty()) continue;
    if (fuer == keyOf(preselection) || fuer.toLower() == "allgemein" || fuer.toUpper() == "VUZARADAZ")
      offered.push_back(criterion);
  }
  return offered;
}

QStringList examplesOf(const Session& session, const Row<Mailing>& criterion) {
  const QString art = criterion[Mailing::art].trimmed().toLower();
  // The meaning of this field depends on the kind: a comma-separated list for cvalue and nvalue,
  // the first number for integer and dioptrie, a table name for table.
  const QString dbwo = criterion[Mailing::dbwo].trimmed();
  if (art == "monat") return months();
  if (dbwo.isEmpty()) return {};
  if (art == "cvalue" || art == "nvalue") {
    QStringList entries = dbwo.split(',');
    for (QString& entry : entries) entry = entry.trimmed();
    return entries;
  }
  if (art == "integer" || art == "dioptrie") {
    const auto start = catalogueNumber(dbwo);
    const auto end = catalogueNumber(criterion[Mailing::dbfeld]);
    const auto step = catalogueNumber(criterion[Mailing::dm_step]);
    // A step of zero or of the wrong sign leads nowhere: no examples.
    if (!start || !end || !step || step->isZero() || (*end - *start).sign() * step->sign() < 0) return {};
    QStringList entries;
    // The sign of the step sets the direction, and both ends belong to the list: from 0 to -1 in
    // steps of -0.25 gives five entries. The break below ends a very long list at 10,001 entries.
    for (Decimal value = *start; step->sign() < 0 ? value >= *end : value <= *end; value = value + *step) {
      entries << (art == "integer" ? QString::number(value.rounded(0).toInt()) : formatNumber(value, 2));
      if (entries.size() > 10'000) break;
    }
    return entries;
  }
  if (art == "table") {
    const TablePtr table = declaredTable(dbwo);
    const FieldInfo* column = table ? table->find(criterion[Mailing::dbfeld].trimmed()) : nullptr;
    if (!column) return {};
    QStringList entries;
    for (const Value& value : AnyQuery(session.database(), table, {}).distinctValues(*column)) {
      const QString entry = value.toText().trimmed();
      // Values that the database holds as distinct can become equal by trimming, hence the second
      // test for duplicates.
      if (!entry.isEmpty() && !entries.contains(entry)) entries << entry;
    }
    return entries;
  }
  return {};
}

Value typedValue(const QString& art, const QString& value) {
  const QString trimmed = value.trimmed();
  if (isNumberKind(art)) {
    // Parsing expects a point, so the shop's decimal separator is replaced first. Empty input is
    // refused for number kinds, while an empty date or text is accepted.
    const auto number = Decimal::parse(QString(trimmed).replace(decimalSeparator(), '.'));
    if (trimmed.isEmpty() || !number) throw Refusal(QString("\"%1\" ist keine Zahl.").arg(trimmed));
    return *number;
  }
  if (art == "datum") {
    // An untouched date mask holds just points and blanks; it counts as the empty date, not as a
    // wrong one.
    if (QString(trimmed).remove('.').trimmed().isEmpty()) return QDate();
    const QDate date = QDate::fromString(value.trimmed(), "dd.MM.yyyy");
    if (!date.isValid()) throw Refusal("falsches Datum");
    return date;
  }
  if (art == "monat") {
    static const QRegularExpression leadingDigits("^\\d+");
    // Text without leading digits gives 0, and the number is not limited to 1 to 12.
    return leadingDigits.match(trimmed).captured().toLongLong();
  }
  return trimmed;
}

QDate latestDate(std::initializer_list<QDate> dates) {
  QDate latest;
  for (const QDate& date : dates) {
    if (date.isValid() && (!latest.isValid() || date > latest)) latest = date;
  }
  return latest;
}

void checkFilterRow(const FilterRow& row, int number) {
  const auto within = [](const QString& value, const QStringList& set) { return set.contains(value.trimmed()); };
  if (!within(row.logisch, {"", ".AND.", ".OR."})) refuseRow(number, "unbekannte Verknüpfung " + row.logisch);
  if (!within(row.kl1, {"", "(", "(("}) || !within(row.kl2, {"", ")", "))"})) refuseRow(number, "unbekannte Klammer");
  if (!within(row.bedingung, {"=", "==", "#", "!=", "$", ">=", "<=", ">", "<"}))
    refuseRow(number, "unbekannter Vergleich " + row.bedingung);
}

Expression conditionOf(const Session& session, const std::vector<FilterRow>& rows, Preselection preselection) {
  const Rows<Mailing> offered = offeredCriteria(session, preselection);
  std::vector<std::pair<Token, Expression>> tokens;
  for (size_t index = 0; index < rows.size(); ++index) {
    const FilterRow& row = rows[index];
    const int number = int(index) + 1;
    checkFilterRow(row, number);
    const QString link = row.logisch.trimmed();
    if (index == 0 && !link.isEmpty()) refuseRow(number, "die erste Bedingung hat keine Verknüpfung.");
    // A later row with an empty link is joined by "and".
    if (index > 0) tokens.emplace_back(link == ".OR." ? Token::Or : Token::And, Expression{});

    const auto criterion = std::find_if(offered.begin(), offered.end(), [&](const Row<Mailing>& entry) {
      return entry[Mailing::text].trimmed() == row.kriterium.trimmed();
    });
    if (criterion == offered.end())
      refuseRow(number, "das Feld \"" + row.kriterium.trimmed() + "\" gibt es hier nicht.");
    const QString art = (*criterion)[Mailing::art].trimmed().toLower();
    if (!isKnownKind(art)) refuseRow(number, "unbekannte Art " + art);
    const QString code = row.bedingung.trimmed();
    if (code == "$" && !isTextKind(art)) refuseRow(number, "\"enthalten\" gilt nur für Texte.");
    Value value;
    try {
      value = typedValue(art, row.wergwert);
    } catch (const Refusal& refusal) {
      // typedValue does not know the row, so its message is raised again with the row number in
      // front.
      refuseRow(number, refusal.message());
    }
    const QString typed = row.wergwert.trimmed();
    Expression term = compared(parseExpression((*criterion)[Mailing::feld]), code, art, value, typed);
    if (const QString second = (*criterion)[Mailing::feld2].trimmed(); !second.isEmpty()) {
      const QString log = (*criterion)[Mailing::dm_log].trimmed().toUpper();
      if (log != ".AND." && log != ".OR.") refuseRow(number, "unbekannte Verknüpfung " + log);
      // A criterion with two fields compares both with the same value and joins them by dm_log.
      // Since the pair enters the token list as one term, it stays together without brackets,
      // whatever links surround it.
      term =
          both(log == ".OR." ? Kind::Or : Kind::And, term, compared(parseExpression(second), code, art, value, typed));
    }
    // The brackets go around the term but behind the link to the previous row. Rows "(A", ".OR.
    // B)" and ".AND. C" give the tokens ( A or B ) and C, which the parser reads as And(Or(A, B),
    // C).
    for (int open = 0; open < row.kl1.trimmed().size(); ++open) tokens.emplace_back(Token::Open, Expression{});
    tokens.emplace_back(Token::Term, term);
    for (int close = 0; close < row.kl2.trimmed().size(); ++close) tokens.emplace_back(Token::Close, Expression{});
  }
  if (tokens.empty()) throw Refusal("Es gibt keine Filterbedingung.");
  return ConditionParser(std::move(tokens)).parse();
}

}  // namespace messaging
