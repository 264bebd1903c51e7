#include "core/phone_numbers.h"

#include <QMap>
#include <QRegularExpression>

#include "core/text.h"

namespace {

const QMap<QString, QString> prefixes{{"A", "43"}, {"C", "41"}, {"D", "49"}, {"I", "39"}};

}  // namespace

QString countryPrefix(const QString& countryCode) { return prefixes.value(folded(countryCode)); }

QString checkmobilnumber(const QString& typed, const QString& countryCode) {
  static const QRegularExpression international(R"(^\D*(\+|0\D*0))");
  static const QRegularExpression leadingZeros("^00?");
  const bool hasOwnPrefix = typed.contains(international);
  // In "+43 (0) 664" the bracketed zero is dialled only at home.
  const QString digits = digitsOf(hasOwnPrefix ? QString(typed).remove("(0)") : typed).remove(leadingZeros);
  if (hasOwnPrefix && !digits.isEmpty()) return digits;
  return prefixes.values().contains(digits.left(2)) ? digits : countryPrefix(countryCode) + digits;
}
