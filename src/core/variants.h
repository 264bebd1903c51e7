#pragma once

#include <QStringList>

#include "core/decimal.h"

// The one way to ask which firm's and which country's variant of the program runs.

enum class Country { None, Austria, Germany, Switzerland, Italy };

/// "A", "D", "C", "I", or their two-letter forms.
Country countryOf(const QString& code);
/// From the setting CountryCode.
Country shopCountry();

/// What a shop of the country starts with: its two VAT rates in percent and its own dialling codes as the setting
/// LandVorwahl holds them.
struct CountryDefaults {
  QString name;
  Decimal normalRate;
  Decimal reducedRate;
  QString diallingCodes;
};
std::optional<CountryDefaults> countryDefaults(Country country);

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
