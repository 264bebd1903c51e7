/*
 * Prefixing a post code with its length makes text order match numeric order.
 */
#include "data/tables/frame/yolplz.h"

#include "core/text.h"
#include "data/row.h"

QString Yolplz::numberKey(const Record& place) {
  const QString code = QString(place[pstlz]).trimmed();
  const bool isNumber = !code.isEmpty() && digitsOf(code) == code;
  // "1010" becomes "041010", ahead of "0510115" for "10115"; an empty code becomes just "99".
  return (isNumber ? QString::number(code.size()).rightJustified(2, '0') : QString("99")) + code;
}
