/*
 * Takes the normal rate from the global settings; an exemption outranks a group's own rate, that
 * the normal.
 */
#include "money/register/rules/vat_rates.h"

#include "core/settings.h"

namespace money {

VatRates vatRatesOfSettings() { return {.normal = oSettings.Mwst2}; }

Decimal vatRateOf(const Row<Wgruppen>& group, const VatRates& rates) {
  if (group[Wgruppen::nullmwst]) return 0;
  return group[Wgruppen::p_mwst] > 0 ? group[Wgruppen::p_mwst] : rates.normal;
}

}  // namespace money
