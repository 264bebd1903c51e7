/*
 * Converts between a field's stored value and the text in a box or cell. Both text methods go
 * through `numberText` and differ only in the grouping of thousands; `parse` goes the other way by
 * field type and throws a Refusal for what it cannot read.
 */
#include "frame/controls/field_format.h"

#include "core/error.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/text.h"
#include "data/errors.h"

namespace {

// Blank input counts as 0. The width limits the whole text with its decimals, so sign and point
// count too: with width 5 and two decimals, 99.99 fits and 123.45, six characters long, is
// refused.
Decimal parseNumber(const QString& text, const FieldInfo& field) {
  const auto number = isBlank(text) ? Decimal() : Decimal::parse(text);
  if (!number) throw Refusal(QString("\"%1\" ist keine gültige Zahl.").arg(text.trimmed()));
  if (field.type == FieldType::Integer && number->truncated() != *number) {
    throw Refusal("Bitte eine ganze Zahl eingeben.");
  }
  if (field.width > 0 && number->toString(field.decimals).size() > field.width) {
    throw Refusal(QString("Der Wert %1 ist zu groß für dieses Feld.").arg(text.trimmed()));
  }
  return number->rounded(field.decimals);
}

/// A bar code has more digits than a Decimal holds.
qint64 parseWhole(const QString& text, const FieldInfo& field) {
  // `toLongLong` gives 0 for text that it cannot read, so 0, blanks and malformed input all go on
  // to `parseNumber`, as does a number too wide for the field. It decides between a value and a
  // message.
  const qint64 whole = text.toLongLong();
  const bool fits = field.width == 0 || QString::number(whole).size() <= field.width;
  return whole != 0 && fits ? whole : parseNumber(text, field).toInt();
}

}  // namespace

QString FieldFormat::text(const Value& value) const { return numberText(value, true); }

QString FieldFormat::editText(const Value& value) const { return numberText(value, false); }

QString FieldFormat::numberText(const Value& value, bool grouped) const {
  if (!isNumber()) return shown && field.type == FieldType::Text ? shown(value.toText()) : value.display();
  if (blankZero && value.isEmpty()) return {};
  const int shown = places < 0 ? field.decimals : places;
  // Returned without passing through a Decimal, which a long bar code would not fit into.
  if (value.type() == FieldType::Integer && shown == 0 && !withSign) return value.toText();
  if (withSign) return formatSigned(value.toDecimal(), shown);
  // Amounts have their thousands grouped, as in every sum; whole numbers such as years and codes have not.
  return grouped && shown > 0 ? formatMoney(value.toDecimal(), shown) : formatNumber(value.toDecimal(), shown);
}

Value FieldFormat::parse(const QString& text) const {
  switch (field.type) {
    case FieldType::Integer: return parseWhole(text, field);
    case FieldType::Decimal: return parseNumber(text, field);
    case FieldType::Date:
      if (const auto date = parseDate(text)) return *date;
      throw Refusal(DATENO_LOC);
    case FieldType::DateTime:
      // A blank text is let through and stored as a date and time without a value.
      if (!isBlank(text) && !Value(text).toDateTime().isValid()) throw Refusal(DATENO_LOC);
      return Value(text).toDateTime();
    default: refuseZeroCharacter(text); return stored && field.type == FieldType::Text ? stored(text) : text;
  }
}

int FieldFormat::chars() const {
  switch (field.type) {
    case FieldType::Date: return 10;
    case FieldType::DateTime: return 19;
    case FieldType::Logical: return 4;
    case FieldType::Integer:
    // Width 3 gives 3 characters, width 14 only 10; a width of 0 sets no limit and gives 10 as
    // well.
    case FieldType::Decimal: return field.width > 0 ? std::min(field.width, 10) : 10;
    default: return field.width > 0 ? std::min(field.width, 32) : 32;
  }
}
