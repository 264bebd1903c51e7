/*
 * Converts single values between the program's form and the texts that devices exchange, with no
 * state between calls. `set_c_dpt` and `set_n_dpt` write and read numbers, the base direction pair
 * maps letters, and the remaining functions cover dates, gender and corneal radius.
 */
#include "devices/refraction_units/rules/exchange_texts.h"

namespace devices {

QString deviceDate(const QDate& date, DateOrder order) {
  if (!date.isValid()) return {};
  return date.toString(order == DateOrder::MonthDayYear ? "MM-dd-yyyy" : "dd-MM-yyyy");
}

QString genderLetter(int gesch) {
  if (gesch == 1) return "m";
  if (gesch == 2) return "f";
  return "o";
}

QString set_c_dpt(Decimal value, const QString& format, bool trailingPositiveSign, bool spacesIfEmpty) {
  // The format gives only the total width and, by the position of its point, the decimals:
  // "999.99" means six characters with two decimals.
  const int width = int(format.size());
  if (spacesIfEmpty && value.isZero()) return QString(width, ' ');
  const int point = int(format.indexOf('.'));
  const int places = point < 0 ? 0 : width - point - 1;
  const Decimal rounded = value.rounded(places);
  QString digits = rounded.abs().toString(places);
  const bool negative = rounded.sign() < 0 || (value.sign() < 0 && !rounded.isZero());
  // A minus takes one position, so -1.25 is filled to "01.25" and becomes "-01.25". A plus
  // replaces the leading character instead, so 1.25 goes from "001.25" to "+01.25".
  const int room = width - (negative ? 1 : 0);
  if (digits.size() > room) return QString(width, '*');
  digits = digits.rightJustified(room, '0');
  QString text = negative ? "-" + digits : digits;
  if (trailingPositiveSign && value.sign() >= 0) text[0] = '+';
  return text;
}

Decimal set_n_dpt(const QString& value) {
  QString text = value;
  // A comma ends the number like any other character: "+ 1.25 D" reads as 1.25, but "1,25" as 1.
  text.remove(' ').remove('+');
  int end = 0;
  if (end < text.size() && text[end] == '-') ++end;
  bool point = false;
  while (end < text.size() && (text[end].isDigit() || (text[end] == '.' && !point))) {
    point = point || text[end] == '.';
    ++end;
  }
  const auto number = Decimal::parse(QStringView(text).left(end));
  return number.value_or(Decimal());
}

QString set_base_direction(const QString& direction) {
  // The same letter differs between the two sides: our "O" is up, the device's "O" is out. A
  // direction must therefore be converted exactly once.
  if (direction == "I") return "I";
  if (direction == "A") return "O";
  if (direction == "O") return "U";
  if (direction == "U") return "D";
  return {};
}

QString get_base_direction(const QString& direction) {
  if (direction == "I") return "IN";
  if (direction == "O") return "AU";
  if (direction == "U") return "OB";
  if (direction == "D") return "UN";
  return {};
}

Decimal calcradiusfromdpt(Decimal dioptres) {
  if (dioptres.isZero()) return {};
  return Decimal::fromUnits(337'500'000) / dioptres;
}

}  // namespace devices

namespace devices {

QString genderWord(int gesch, const QString& anrede) {
  // The code outranks the salutation: 2 with "Herr" is "Female", while "Herr" decides when the
  // code is neither 1 nor 2.
  if (gesch == 1 || (gesch != 2 && anrede.startsWith('H'))) return "Male";
  if (gesch == 2 || anrede.startsWith('F')) return "Female";
  return "Unknown";
}

QString pointedDate(const QDate& date, bool fourDigitYear) {
  return date.toString(fourDigitYear ? "dd.MM.yyyy" : "dd.MM.yy");
}

}  // namespace devices
