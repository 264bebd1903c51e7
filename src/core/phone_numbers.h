#pragma once

#include <QString>

/// A number as SMS services take it: digits only, beginning with a country prefix. A number typed with "+" or "00"
/// keeps its own; so does one without a leading zero that begins with the prefix of Austria, Germany, Italy or
/// Switzerland, except an Italian mobile number in Italy ("392 555 0123"), whose plan has no trunk zero. Any other,
/// and every number with one leading zero, gets that of the shop's country.
QString checkmobilnumber(const QString& typed);
/// The same with the country code chosen in a window in place of the shop's; a number that carries a country code
/// keeps it.
QString checkmobilnumber(const QString& typed, const QString& countryCode);
