#include "core/phone_numbers.h"

#include <QMap>
#include <QRegularExpression>

#include "core/text.h"
#include "core/variants.h"

namespace {

const QMap<Country, QString> prefixes{
    {Country::Austria, "43"}, {Country::Switzerland, "41"}, {Country::Germany, "49"}, {Country::Italy, "39"}};

}  // namespace

QString checkmobilnumber(const QString& typed) {
  static const QRegularExpression international(R"(^\D*(\+|0\D*0))");
  static const QRegularExpression leadingZeros("^00?");
  const bool hasOwnPrefix = typed.contains(international);
  // In "+43 (0) 664" the bracketed zero is dialled only at home.
  const QString all = digitsOf(hasOwnPrefix ? QString(typed).remove("(0)") : typed);
  const QString digits = QString(all).remove(leadingZeros);
  if (hasOwnPrefix && !digits.isEmpty()) return digits;
  // One leading zero is dialled at home, even before an area code such as 0431 that looks like a country's.
  if (all.startsWith('0')) return prefixes.value(shopCountry()) + digits;
  return prefixes.values().contains(digits.left(2)) ? digits : prefixes.value(shopCountry()) + digits;
}

QString checkmobilnumber(const QString& typed, const QString& countryCode) {
  const QString code = digitsOf(countryCode);
  if (code.isEmpty()) return checkmobilnumber(typed);
  static const QRegularExpression international(R"(^\D*(\+|0\D*0))");
  const bool hasOwnPrefix = typed.contains(international);
  const QString all = digitsOf(hasOwnPrefix ? QString(typed).remove("(0)") : typed);
  QString number;
  if (hasOwnPrefix) {
    number = QString(all).remove(QRegularExpression("^00?"));
  } else if (all.startsWith('0')) {
    number = code + all.mid(1);
  } else {
    const bool hasCode = all.startsWith(code) || prefixes.values().contains(all.left(2));
    number = hasCode ? all : code + all;
  }
  // "+43 0664" keeps the zero that is dialled only at home.
  return number.startsWith(code + '0') ? code + number.mid(code.size() + 1) : number;
}
