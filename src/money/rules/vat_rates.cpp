#include "money/rules/vat_rates.h"

#include "core/settings.h"

namespace money {

VatRates vatRatesOfSettings() { return {.normal = oSettings.Mwst2}; }

Decimal vatRateOf(const Row<Wgruppen>& group, const VatRates& rates) {
  if (group[Wgruppen::nullmwst]) return 0;
  return group[Wgruppen::p_mwst] > 0 ? group[Wgruppen::p_mwst] : rates.normal;
}

Decimal vatIn(Decimal gross, Decimal rate) { return (gross * rate / (100 + rate)).rounded(); }

Decimal roundedNetIn(Decimal gross, Decimal rate) { return (gross * 100 / (100 + rate)).rounded(); }

Decimal vatOnNet(Decimal net, Decimal rate) { return (net * rate / 100).rounded(); }

}  // namespace money
