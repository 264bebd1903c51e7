#pragma once

#include <functional>

#include "data/field.h"

/// How the value of one field is shown in, and read from, an input box or a grid cell.
struct FieldFormat {
  FieldInfo field;
  /// Decimal places shown; -1 for those of the field.
  int places = -1;
  bool blankZero = false;
  /// With "+" in front of a positive number.
  bool withSign = false;
  /// How a text is shown, such as an IBAN in groups, and how a typed one is stored; empty: as it stands.
  std::function<QString(const QString&)> shown;
  std::function<QString(const QString&)> stored;

  /// Amounts with their thousands grouped, as they are shown.
  QString text(const Value& value) const;
  /// Without the grouping, as they are typed: an edited "8.000" would read as eight.
  QString editText(const Value& value) const;
  /// Throws a Refusal that tells the user what is wrong with the text.
  Value parse(const QString& text) const;
  bool isNumber() const { return field.type == FieldType::Integer || field.type == FieldType::Decimal; }
  Qt::Alignment alignment() const { return (isNumber() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter; }
  /// The characters that a box for this field should have room for.
  int chars() const;

 private:
  QString numberText(const Value& value, bool grouped) const;
};
