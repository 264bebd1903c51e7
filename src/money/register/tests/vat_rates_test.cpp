/*
 * Checks which VAT rate a goods group gets and that the receipt line built from the group carries
 * it.
 */
#include <gtest/gtest.h>

#include "money/register/rules/receipt_lines.h"

namespace money {
namespace {

using W = Wgruppen;

TEST(VatRates, AGroupTakesItsOwnRateElseTheNormalOneAndNoneWhenFreeOfVat) {
  const VatRates rates{.normal = 19};
  struct Case {
    bool free;
    Decimal own, rate;
  };
  for (const Case& c : {Case{false, 10, 10}, Case{false, 0, 19}, Case{true, 10, 0}, Case{true, 0, 0}}) {
    const Row<W> group{W::kurznam.to("HW"), W::nullmwst.to(c.free), W::p_mwst.to(c.own)};
    EXPECT_EQ(vatRateOf(group, rates), c.rate) << c.free << " " << c.own.toString().toStdString();
    const ReceiptLine line = groupLine(group, 119, rates);
    EXPECT_EQ(line[Bonstati::p_mwst], c.rate);
    // The 119 includes VAT: 119 × 19 / 119 gives 19, 119 × 10 / 110 gives 10.82 after rounding.
    EXPECT_EQ(vatOf(line), c.rate == 19 ? 19 : c.rate == 10 ? 10.82_dec : 0);
  }
}

}  // namespace
}  // namespace money
