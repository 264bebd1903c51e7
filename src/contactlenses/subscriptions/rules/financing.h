#pragma once

#include <QString>

#include "core/decimal.h"

// The financing comparison of a spectacle or hearing-aid order.

namespace contactlenses {

/// The amounts of one comparison, as typed or read from the order.
struct FinancingInput {
  Decimal item1[3], item2[3];
  /// Refraction, work, trade goods, other.
  Decimal services[4];
  /// Insurer share, deposit, the fourth deduction and the discount.
  Decimal deductions[4];
  Decimal fee, controls;
  int rhythm = 0;
};

struct FinancingResult {
  Decimal item1, item2, services, deductions, end, rate;
  int rates = 1;
  bool operator==(const FinancingResult&) const = default;
};
/// The sums, the end amount and the rates of the rhythm; a rate is rounded and not adjusted to the end amount.
FinancingResult financing(const FinancingInput& input);

}  // namespace contactlenses
