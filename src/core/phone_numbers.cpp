#include "core/phone_numbers.h"

#include <QMap>
#include <QRegularExpression>

#include "core/text.h"
#include "core/variants.h"

namespace {

const QMap<Country, QString> prefixes{
    {Country::Austria, "43"}, {Country::Switzerland, "41"}, {Country::Germany, "49"}, {Country::Italy, "39"}};

/// Whether digits typed without "+", "00" or a leading zero begin with a country code, where `home` is the code that
/// a national number gets. Where the national plan has a trunk zero, every national number begins with it, so a code
/// in front is one. Italy's plan has none: its mobile numbers begin with 3, those of 390 to 393 with Italy's own 39,
/// and have at most ten digits, so a number of Italy's own code is taken as carrying it only when it is longer.
bool carriesCountryCode(const QString& digits, const QString& home) {
  constexpr qsizetype longestItalianNumber = 10;
  const bool beginsWithCode =
      (!home.isEmpty() && digits.startsWith(home)) || prefixes.values().contains(digits.left(2));
  if (!beginsWithCode) return false;
  return !(home == prefixes.value(Country::Italy) && digits.startsWith(home) && digits.size() <= longestItalianNumber);
}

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
  const QString home = prefixes.value(shopCountry());
  return carriesCountryCode(digits, home) ? digits : home + digits;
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
    number = carriesCountryCode(all, code) ? all : code + all;
  }
  // "+43 0664" keeps the zero that is dialled only at home.
  return number.startsWith(code + '0') ? code + number.mid(code.size() + 1) : number;
}
