/*
 * A value holds one of seven alternatives, and its type is read off the one in use. The accessors
 * convert on demand and lean on each other: whole numbers, truth values and mixed comparisons go
 * through `toDecimal`, dates and bytes through `toText`. Equality is strict about types except
 * between numbers, while `compare` reads both sides by the type of the first.
 */
#include "data/value.h"

#include "core/dates.h"
#include "core/numbers.h"
#include "core/text.h"

namespace {

bool isNumber(FieldType type) { return type == FieldType::Integer || type == FieldType::Decimal; }

template <class V>
int ordering(const V& a, const V& b) {
  // Needs only `<` and gives -1, 0 or 1: for 2 and 5 it is 0 - 1 = -1.
  return (b < a) - (a < b);
}

}  // namespace

Value Value::emptyOf(FieldType type) {
  switch (type) {
    case FieldType::Integer: return 0;
    case FieldType::Decimal: return Decimal();
    case FieldType::Logical: return false;
    case FieldType::Date: return QDate();
    case FieldType::DateTime: return QDateTime();
    case FieldType::Blob: return QByteArray();
    // Text and Memo: a default Value holds an empty QString, the first alternative.
    default: return {};
  }
}

FieldType Value::type() const {
  using enum FieldType;
  // Must keep the order of the alternatives in `content_`, since the index picks the type. Memo
  // has no entry, so a memo reads as Text.
  constexpr FieldType types[] = {Text, Integer, Decimal, Logical, Date, DateTime, Blob};
  return types[content_.index()];
}

bool Value::isEmpty() const {
  if (const auto* text = std::get_if<QString>(&content_)) return isBlank(*text);
  return *this == emptyOf(type());
}

QString Value::toText() const {
  switch (type()) {
    case FieldType::Integer: return QString::number(toInt());
    case FieldType::Decimal: return toDecimal().toString();
    case FieldType::Logical: return toBool() ? "1" : "0";
    case FieldType::Date: return formatDate(toDate());
    case FieldType::DateTime: return toDateTime().toString("dd.MM.yyyy HH:mm:ss");
    case FieldType::Blob: return QString::fromUtf8(toBytes());
    default: return std::get<QString>(content_);
  }
}

qint64 Value::toInt() const {
  if (const auto* number = std::get_if<qint64>(&content_)) return *number;
  // A scanned bar code has more digits than a Decimal holds.
  const auto* text = std::get_if<QString>(&content_);
  const qint64 whole = text ? text->toLongLong() : 0;
  // A text that is not a whole number as it stands gives 0 above and is read by its leading
  // number: "12 Stk" becomes 12.
  return whole != 0 ? whole : toDecimal().rounded(0).toInt();
}

Decimal Value::toDecimal() const {
  switch (type()) {
    case FieldType::Text: return leadingNumber(std::get<QString>(content_));
    case FieldType::Integer: return std::get<qint64>(content_);
    case FieldType::Decimal: return std::get<Decimal>(content_);
    case FieldType::Logical: return int(std::get<bool>(content_));
    default: return {};
  }
}

// Both tests are needed: 0.4 rounds to 0 in `toInt` but is not zero as a Decimal, and a long bar
// code counts by `toInt` alone.
bool Value::toBool() const { return toInt() != 0 || !toDecimal().isZero(); }

QDate Value::toDate() const {
  switch (type()) {
    case FieldType::Text: return parseDate(toText()).value_or(QDate::fromString(toText(), Qt::ISODate));
    case FieldType::Date: return std::get<QDate>(content_);
    case FieldType::DateTime: return std::get<QDateTime>(content_).date();
    default: return {};
  }
}

QDateTime Value::toDateTime() const {
  if (const auto* moment = std::get_if<QDateTime>(&content_)) return *moment;
  const QDateTime written = QDateTime::fromString(toText(), "dd.MM.yyyy HH:mm:ss");
  // A date without a time, as a Date or as text, becomes the start of that day.
  return written.isValid() ? written : toDate().startOfDay();
}

QByteArray Value::toBytes() const {
  const auto* bytes = std::get_if<QByteArray>(&content_);
  return bytes ? *bytes : toText().toUtf8();
}

QString Value::display(int places) const {
  if (type() == FieldType::Decimal) return formatNumber(toDecimal(), places);
  if (type() == FieldType::Logical) return toBool() ? "ja" : "nein";
  return toText();
}

bool Value::operator==(const Value& other) const {
  // The whole number 3 equals the Decimal 3, but not the text "3".
  if (type() != other.type()) return isNumber(type()) && isNumber(other.type()) && toDecimal() == other.toDecimal();
  return content_ == other.content_;
}

int Value::compare(const Value& a, const Value& b) {
  // The type of `a` decides for both: the text "10" is set against 9 as a text, the number 10
  // against the text "9" as a number.
  switch (a.type()) {
    case FieldType::Text: return folded(a.toText()).compare(folded(b.toText()));
    case FieldType::Date: return ordering(a.toDate(), b.toDate());
    case FieldType::DateTime: return ordering(a.toDateTime(), b.toDateTime());
    case FieldType::Blob: return ordering(a.toBytes(), b.toBytes());
    case FieldType::Integer:
      // Two whole numbers are compared directly, because long ones do not fit a Decimal. Against
      // another type they fall through to Decimals, as logicals do with 0 and 1.
      if (b.type() == FieldType::Integer) return ordering(a.toInt(), b.toInt());
      [[fallthrough]];
    default: return ordering(a.toDecimal(), b.toDecimal());
  }
}
