#pragma once

#include <QStringList>

// The one way to ask which firm's and which country's variant of the program runs.

enum class Country { None, Austria, Germany, Switzerland, Italy };

/// From the setting CountryCode: "A", "D", "C", "I", or their two-letter forms.
Country shopCountry();

/// Whether the shop lies in one of the countries: `isCountry(Country::Austria, Country::Italy)`.
template <class... More>
bool isCountry(Country country, More... more) {
  return ((shopCountry() == country) || ... || (shopCountry() == more));
}

bool isAnyFirm(const QStringList& codes);

/// Whether the setting ClientToCode is one of the codes: `isFirm("DORVANT", "VANTERO")`.
template <class... More>
bool isFirm(const QString& code, const More&... more) {
  return isAnyFirm({code, more...});
}
