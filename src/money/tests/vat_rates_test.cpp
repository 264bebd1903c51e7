/*
 * Checks which rate a goods group gets and how VAT and net are rounded, first on chosen amounts,
 * then on a sweep compared with integer arithmetic. The rates are handed in, so no settings are
 * read.
 */
#include <gtest/gtest.h>

#include "money/register/rules/receipt_lines.h"
#include "money/rules/vat_rates.h"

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
    // The gross is 119 in each case: at 19 % it holds exactly 19, at 10 % 1190 / 110 = 10,818…, so
    // 10,82.
    EXPECT_EQ(vatOf(line), c.rate == 19 ? 19 : c.rate == 10 ? 10.82_dec : 0);
  }
}

TEST(VatRates, TheVatInAGrossAmountIsRoundedToTheCentAndTheNetIsWhatItLeaves) {
  struct Case {
    Decimal rate, gross, vat, roundedNet;
  };
  // The small amounts lie on both sides of the first cent of VAT: at 10 %, 0,05 holds 0,0045 and
  // gives 0, while 0,06 holds 0,0055 and gives 0,01.
  for (const Case& c : {Case{0, 19.95_dec, 0, 19.95_dec}, Case{10, 11, 1, 10}, Case{10, 0.05_dec, 0, 0.05_dec},
                        Case{10, 0.06_dec, 0.01_dec, 0.05_dec}, Case{13, 113, 13, 100}, Case{13, 0.04_dec, 0, 0.04_dec},
                        Case{13, 0.05_dec, 0.01_dec, 0.04_dec}, Case{20, 120, 20, 100}, Case{20, 0.01_dec, 0, 0.01_dec},
                        // A net of half a cent: the VAT rounds up, a net rounded by itself as well.
                        Case{20, 0.03_dec, 0.01_dec, 0.03_dec}, Case{20, 19.95_dec, 3.33_dec, 16.63_dec},
                        Case{20, -19.95_dec, -3.33_dec, -16.63_dec}}) {
    const std::string shown = c.rate.toString().toStdString() + " % of " + c.gross.toString().toStdString();
    EXPECT_EQ(vatIn(c.gross, c.rate), c.vat) << shown;
    EXPECT_EQ(roundedNetIn(c.gross, c.rate), c.roundedNet) << shown;
  }
  EXPECT_EQ(vatOnNet(10.03_dec, 20), 2.01_dec);
  EXPECT_EQ(vatOnNet(0.05_dec, 10), 0.01_dec);
  // Exactly half a cent, -0,005, goes away from zero, as its positive twin above does.
  EXPECT_EQ(vatOnNet(-0.05_dec, 10), -0.01_dec);
}

TEST(VatRates, TheVatInEveryAmountUpToAThousandIsTheExactShareRoundedHalfAwayFromZero) {
  for (const qint64 rate : {0, 10, 13, 20}) {
    for (qint64 cents = -100'000; cents <= 100'000; ++cents) {
      // In whole cents, counted apart from Decimal: twice the share, plus one divisor, over two divisors.
      const qint64 twice = 2 * std::abs(cents) * rate, divisor = 100 + rate;
      // The sign is put back last because integer division cuts towards zero, so adding half only
      // rounds properly on a positive amount. For 3 cents at 20 %: (120 + 120) / 240 = 1 cent.
      const qint64 exact = (cents < 0 ? -1 : 1) * ((twice + divisor) / (2 * divisor));
      const Decimal gross = Decimal(cents) / 100;
      // An assertion that ends the test at the first mismatch, as a wrong rounding could otherwise
      // report thousands.
      ASSERT_EQ(vatIn(gross, rate), Decimal(exact) / 100) << rate << " % of " << cents << " cents";
    }
  }
}

}  // namespace
}  // namespace money
