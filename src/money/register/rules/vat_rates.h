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

}  // namespace money
