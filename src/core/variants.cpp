#include "core/variants.h"

#include "core/settings.h"

Country shopCountry() {
  static const QHash<QString, Country> countries{
      {"A", Country::Austria},     {"AT", Country::Austria},     {"D", Country::Germany}, {"DE", Country::Germany},
      {"C", Country::Switzerland}, {"CH", Country::Switzerland}, {"I", Country::Italy},   {"IT", Country::Italy}};
  return countries.value(oSettings.CountryCode.trimmed().toUpper(), Country::None);
}

bool isAnyFirm(const QStringList& codes) {
  return codes.contains(oSettings.ClientToCode.trimmed(), Qt::CaseInsensitive);
}
