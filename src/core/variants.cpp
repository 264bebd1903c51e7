/*
 * Maps the settings CountryCode and ClientToCode to the country and firm that the rest of the
 * program asks for, reading them at each call so that a changed setting counts at once.
 */
#include "core/variants.h"

#include "core/settings.h"

Country countryOf(const QString& code) {
  static const QHash<QString, Country> countries{
      {"A", Country::Austria},     {"AT", Country::Austria},     {"D", Country::Germany}, {"DE", Country::Germany},
      {"C", Country::Switzerland}, {"CH", Country::Switzerland}, {"I", Country::Italy},   {"IT", Country::Italy}};
  // Blanks and case do not matter, so " at " is Austria; an unknown or empty code gives None.
  return countries.value(code.trimmed().toUpper(), Country::None);
}

Country shopCountry() { return countryOf(oSettings.CountryCode); }

std::optional<CountryDefaults> countryDefaults(Country country) {
  switch (country) {
    case Country::Austria: return CountryDefaults{"Österreich", 20, 10, "0043,+43"};
    case Country::Germany: return CountryDefaults{"Deutschland", 19, 7, "0049,+49"};
    case Country::Switzerland: return CountryDefaults{"Schweiz", 8.1_dec, 2.6_dec, "0041,+41"};
    case Country::Italy: return CountryDefaults{"Italien", 22, 10, "0039,+39"};
    case Country::None: break;
  }
  // None has no defaults, so callers must check the result before they use it.
  return std::nullopt;
}

bool isAnyFirm(const QStringList& codes) {
  // Only the setting is trimmed; the codes passed in must carry no outer blanks.
  return codes.contains(oSettings.ClientToCode.trimmed(), Qt::CaseInsensitive);
}
