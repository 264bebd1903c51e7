/*
 * Adds up the groups of one comparison, derives the end amount and divides it into the rates of
 * the rhythm.
 */
#include "contactlenses/subscriptions/rules/financing.h"

#include <numeric>

#include "contactlenses/subscriptions/rules/debit_schedule.h"

namespace contactlenses {

namespace {
template <size_t N>
Decimal sum(const Decimal (&amounts)[N]) {
  return std::accumulate(amounts, amounts + N, Decimal());
}
}  // namespace

FinancingResult financing(const FinancingInput& input) {
  FinancingResult result{sum(input.item1), sum(input.item2), sum(input.services), sum(input.deductions)};
  result.end = input.fee + input.controls + result.item1 + result.item2 + result.services - result.deductions;
  result.rates = planOfRhythm(input.rhythm).rates;
  // The end amount may be negative: items of 100 less deductions of 150 give -50, and so a
  // negative rate.
  result.rate = (result.end / Decimal(result.rates)).rounded(2);
  return result;
}

}  // namespace contactlenses
