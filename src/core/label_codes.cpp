/*
 * Makes the strings that labels carry for a price and an article number.
 */
#include "core/label_codes.h"

#include "core/text.h"

QString EkSchiffer(Decimal price) {
  if (price <= 0) return {};
  static constexpr char letterOfDigit[] = "EBLICKPAUS";
  QString code = price.toString(0);
  // The digit is the index: 0 gives E, 9 gives S.
  for (QChar& digit : code) digit = QLatin1Char(letterOfDigit[digit.digitValue()]);
  return code;
}

QString finterleav(const QString& articleNumber) {
  const QString digits = digitsOf(articleNumber);
  return digits.size() % 2 == 0 ? digits : '0' + digits;
}
