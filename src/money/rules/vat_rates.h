#pragma once

#include "data/row.h"
#include "data/tables/stock/wgruppen.h"

// The VAT rates that bookings apply. Whoever books (a window, an action) takes them from the settings once and hands
// them to the rules, which read no setting for them; a test gives them as it needs them.

namespace money {

struct VatRates {
  /// `Mwst2`: of the cash book and the collective invoices, and of a goods group without a rate of its own.
  Decimal normal;
};

/// As the settings hold them now.
VatRates vatRatesOfSettings();

/// Of a line in the group: 0 in a group free of VAT, else the group's own rate, else the normal one.
Decimal vatRateOf(const Row<Wgruppen>& group, const VatRates& rates);

/// The VAT contained in a gross amount at `rate` per cent: gross × rate ÷ (100 + rate), rounded half away from zero
/// to the cent. Every VAT that is stored, printed or exported for a gross amount is this one.
Decimal vatIn(Decimal gross, Decimal rate);
/// The net part rounded by itself, for the writers whose format takes the net as the figure and the VAT as the rest.
/// Where the net ends in half a cent (at 20 %: 0,03 or 19,95) it lies a cent above what the VAT leaves.
Decimal roundedNetIn(Decimal gross, Decimal rate);
/// The VAT on a net amount, for a bill that is reckoned on net amounts: net × rate ÷ 100, rounded in the same way.
Decimal vatOnNet(Decimal net, Decimal rate);

/// What is taxed at one rate: the gross amounts summed, and their VAT, `vatIn` of that sum, rounded once.
struct RateShare {
  Decimal rate;
  Decimal gross;
  Decimal vat;
  Decimal net() const { return gross - vat; }
};

/// Sums gross amounts rate by rate. What a printout, a window or a file states as the VAT of a rate is this sum's
/// share, never the sum of the lines' rounded VAT, which may lie a cent or two beside it.
class VatByRate {
 public:
  VatByRate& add(Decimal rate, Decimal gross);
  /// The highest rate first; a rate whose amounts sum to 0 is left out.
  std::vector<RateShare> shares() const;
  Decimal gross() const;
  /// The rates' VAT together.
  Decimal vat() const;

 private:
  std::map<Decimal, Decimal, std::greater<>> gross_;
};

}  // namespace money
