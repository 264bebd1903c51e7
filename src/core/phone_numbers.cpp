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

/// The digits with a country code in front: their own after "+" or "00", else `home` in place of one leading zero or
/// in front of a number that carries none.
QString withCountryCode(const QString& typed, const QString& home) {
  static const QRegularExpression international(R"(^\D*(\+|0\D*0))");
  const bool hasOwnPrefix = typed.contains(international);
  // In "+43 (0) 664" the bracketed zero is dialled only at home.
  const QString all = digitsOf(hasOwnPrefix ? QString(typed).remove("(0)") : typed);
  if (hasOwnPrefix) {
    static const QRegularExpression leadingZeros("^00?");
    if (const QString own = QString(all).remove(leadingZeros); !own.isEmpty()) return own;
  }
  // One leading zero is dialled at home, even before an area code such as 0431 that looks like a country's; Italy's
  // plan has no trunk zero, so there it is the number's own ("06" is Rome) and stays behind the code.
  if (all.startsWith('0')) return home + (home == prefixes.value(Country::Italy) ? all : all.mid(1));
  return carriesCountryCode(all, home) ? all : home + all;
}

}  // namespace

QString checkmobilnumber(const QString& typed, const QString& countryCode) {
  const QString given = digitsOf(countryCode);
  const QString home = given.isEmpty() ? prefixes.value(shopCountry()) : given;
  const QString number = withCountryCode(typed, home);
  // A trunk zero after the code ("+43 0664") is dialled only at home. Italy's numbers have none: "+39 06" is Rome.
  QStringList trunkCodes{prefixes.value(Country::Austria), prefixes.value(Country::Germany),
                         prefixes.value(Country::Switzerland)};
  if (home != prefixes.value(Country::Italy)) trunkCodes << home;
  for (const QString& code : trunkCodes) {
    if (number.startsWith(code + '0')) return code + number.mid(code.size() + 1);
  }
  return number;
}
