#pragma once

#include <QString>

/// A number as SMS services take it: digits only, beginning with a country prefix. A number typed with "+" or "00"
/// keeps its own; so does one without a leading zero that begins with the prefix of Austria, Germany, Italy or
/// Switzerland, except an Italian mobile number in Italy ("392 555 0123"), whose plan has no trunk zero. Any other,
/// and every number with one leading zero, gets the country code given, or else that of the shop's country, in place
/// of that zero, but for Italy, whose numbers keep it ("06 555 0123" is "39065550123"). A trunk
/// zero typed after a country code ("+43 0664", "0049 0171") is dialled only at home and is dropped; Italy has none.
QString checkmobilnumber(const QString& typed, const QString& countryCode = {});
