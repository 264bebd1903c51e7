/*
 * Picks a goods group's VAT rate and splits amounts by it; each formula rounds once, at its end,
 * and `VatByRate` keeps gross sums and reckons their VAT only when asked.
 */
#include "money/rules/vat_rates.h"

#include "core/settings.h"

namespace money {

VatRates vatRatesOfSettings() { return {.normal = oSettings.Mwst2}; }

Decimal vatRateOf(const Row<Wgruppen>& group, const VatRates& rates) {
  // Asked first, since a free group may still carry a rate: with `p_mwst` 10 it yields 0.
  if (group[Wgruppen::nullmwst]) return 0;
  return group[Wgruppen::p_mwst] > 0 ? group[Wgruppen::p_mwst] : rates.normal;
}

Decimal vatIn(Decimal gross, Decimal rate) { return (gross * rate / (100 + rate)).rounded(); }

Decimal roundedNetIn(Decimal gross, Decimal rate) { return (gross * 100 / (100 + rate)).rounded(); }

Decimal vatOnNet(Decimal net, Decimal rate) { return (net * rate / 100).rounded(); }

VatByRate& VatByRate::add(Decimal rate, Decimal gross) {
  gross_[rate] += gross;
  return *this;
}

std::vector<RateShare> VatByRate::shares() const {
  std::vector<RateShare> shares;
  for (const auto& [rate, gross] : gross_) {
    if (!gross.isZero()) shares.push_back({rate, gross, vatIn(gross, rate)});
  }
  return shares;
}

Decimal VatByRate::gross() const {
  Decimal sum;
  for (const auto& entry : gross_) sum += entry.second;
  return sum;
}

Decimal VatByRate::vat() const {
  Decimal sum;
  // Adds VAT already rounded per rate, so it agrees with the shares: 0,03 at 20 % and 0,05 at 13 %
  // give 0,02.
  for (const RateShare& share : shares()) sum += share.vat;
  return sum;
}

}  // namespace money
