/*
 * Converts between Value and the variant PlainValue: the given field type picks the alternative on
 * the way out, and the alternative held decides the way back.
 */
#include "data/plain_values.h"

PlainValue toPlain(const Value& value, FieldType type) {
  switch (type) {
    case FieldType::Integer: return value.toInt();
    case FieldType::Decimal: return value.toDecimal();
    case FieldType::Logical: return value.toBool();
    case FieldType::Date: return value.toDate();
    case FieldType::DateTime: return value.toDateTime();
    default: return value.toText();
  }
}

Value fromPlain(const PlainValue& value) {
  return std::visit([](const auto& content) { return Value(content); }, value);
}
