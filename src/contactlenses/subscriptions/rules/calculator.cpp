/*
 * Works out the yearly cost of a lens subscription with its instalments and saving, and gives pack
 * counts and texts for daily lenses. `abosum` adds up paid and normal prices side by side and
 * rounds only the results. The wear-days options 1 to 4 are positions in fixed tables, whose order
 * has to agree between the pack counts and the texts.
 */
#include "contactlenses/subscriptions/rules/calculator.h"

namespace contactlenses {

namespace {

struct YearSums {
  Decimal paid, normal;
  void add(const CalculatorRow& row, Decimal times) {
    if (row.name.trimmed().isEmpty()) return;
    paid += row.total() * times;
    normal += row.packs * row.normal * times;
  }
};

}  // namespace

CalculatorAmounts abosum(const CalculatorInput& input) {
  YearSums sums;
  // Lenses for 6 months are needed 12 / 6 = 2 times a year; a number of months below 1 counts as
  // 1, which rules out a division by zero.
  const Decimal lensTimes = Decimal(12) / Decimal(std::max(1, input.lensMonths));
  sums.add(input.right, lensTimes);
  sums.add(input.left, lensTimes);
  for (const CalculatorRow& care : input.care) sums.add(care, input.careHalfYearly ? 2 : 1);
  sums.add(input.followUp, 1);
  if (!input.service.name.trimmed().isEmpty()) {
    sums.paid += input.service.price;
    sums.normal += input.service.normal;
  }
  // The instalments come from the rounded year and are rounded again, so they need not add up to
  // it: a year of 100 makes 8.33 a month, and twelve of those 99.96.
  const Decimal year = sums.paid.rounded(2);
  return {(year / Decimal(12)).rounded(2), (year / Decimal(4)).rounded(2), (year / Decimal(2)).rounded(2), year,
          (sums.normal - sums.paid).rounded(2)};
}

std::optional<Decimal> dailyLensPacks(const QString& designation, int wearDaysOption) {
  // Units are millionths, so these are 2, 1.33, 1 and 0.67 packs of 90; 1.33 stands for one 90 and
  // one 30 pack.
  static const Decimal ninety[] = {2, Decimal::fromUnits(1'330'000), 1, Decimal::fromUnits(670'000)};
  static const Decimal thirty[] = {6, 4, 3, 2};
  if (wearDaysOption < 1 || wearDaysOption > 4) return std::nullopt;
  // Tested before "30", because "3x30" contains that too and would get 6 packs instead of 2 for
  // option 1.
  if (designation.contains("90") || designation.contains("3x30")) return ninety[wearDaysOption - 1];
  if (designation.contains("30")) return thirty[wearDaysOption - 1];
  return std::nullopt;
}

QString wearDaysText(int wearDaysOption) {
  static const char* texts[] = {
      "     Bei 30 Tragetagen im Monat werden 2x90er Pkg. geliefert, oder 6x30er",
      "     Bei 20 Tragetagen im Monat wird eine 90er und eine 30er Pakg geliefert, oder 4x30er.",
      "     Bei 15 Tragetagen im Monat wird eine 90er Pkg. geliefert, oder 3x30er",
      "     Bei 10 Tragetagen im Monat werden 2x30er Pkg. geliefert"};
  return wearDaysOption >= 1 && wearDaysOption <= 4 ? texts[wearDaysOption - 1] : QString();
}

}  // namespace contactlenses
