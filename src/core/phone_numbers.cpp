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
  const QString digits = digitsOf(hasOwnPrefix ? QString(typed).remove("(0)") : typed).remove(leadingZeros);
  if (hasOwnPrefix && !digits.isEmpty()) return digits;
  return prefixes.values().contains(digits.left(2)) ? digits : prefixes.value(shopCountry()) + digits;
}
