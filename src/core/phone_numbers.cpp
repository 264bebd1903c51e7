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
  if (hasOwnPrefix) return QString(all).remove(QRegularExpression("^00?"));
  if (all.startsWith('0')) return code + all.mid(1);
  const bool hasCode = all.startsWith(code) || prefixes.values().contains(all.left(2));
  return hasCode ? all : code + all;
}
