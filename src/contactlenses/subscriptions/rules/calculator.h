#pragma once

#include <QString>
#include <optional>

#include "core/decimal.h"

// The price calculator of a contact-lens subscription.

namespace contactlenses {

/// One row of the calculator; a row without a name adds nothing.
struct CalculatorRow {
  QString name;
  Decimal price, packs, normal;
  Decimal total() const { return packs * price; }
};

struct CalculatorInput {
  CalculatorRow right, left;
  CalculatorRow care[3];
  CalculatorRow followUp;
  /// The service row has no packs: it counts once a year.
  CalculatorRow service;
  /// How many months the lens quantity lasts: 6, 12, 18 or 24.
  int lensMonths = 6;
  /// Care products every half year, else once.
  bool careHalfYearly = true;
};

struct CalculatorAmounts {
  Decimal month, quarter, halfYear, year, saving;
  bool operator==(const CalculatorAmounts&) const = default;
};
/// Per year the lenses × 12 ÷ their months, the care twice (or once), the follow-up controls and the service; the rest
/// from the year, each to the cent. The saving is that against the normal prices.
CalculatorAmounts abosum(const CalculatorInput& input);

/// The packs of a daily lens for half a year at a number of wear days a month (option 1 to 4), when its designation
/// names a 90 or a 30 pack; nothing otherwise.
std::optional<Decimal> dailyLensPacks(const QString& designation, int wearDaysOption);
/// The explanation of a wear-days option.
QString wearDaysText(int wearDaysOption);

}  // namespace contactlenses
