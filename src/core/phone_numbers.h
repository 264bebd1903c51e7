#pragma once

#include <QString>

/// A number as SMS services take it: digits only, beginning with a country prefix. A number typed with "+" or "00"
/// keeps its own; so does one that begins with the prefix of Austria, Germany, Italy or Switzerland. Any other gets
/// that of the shop's country.
QString checkmobilnumber(const QString& typed);
