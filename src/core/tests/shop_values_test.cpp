/*
 * Checks conversions of typed or stored shop values: colours, lens powers, label codes, phone
 * numbers, month names and short texts. Inputs go to free functions and the results are compared
 * as a whole. Where a result depends on the global oSettings, a QScopedValueRollback sets the
 * field for one round of the loop and restores it, so that no case affects the next.
 */
#include "core/colours.h"
#include "core/dates.h"
#include "core/label_codes.h"
#include "core/lens_power.h"
#include "core/phone_numbers.h"
#include "core/settings.h"
#include "core/shop_texts.h"
#include "support/test.h"

TEST(Colours, ConvertBetweenTextNumberAndColour) {
  const QColor blue(29, 109, 189);
  EXPECT_EQ(parseRgb(" rgb( 29, 109 ,189)"), blue);
  EXPECT_EQ(rgbText(blue), "RGB(29,109,189)");
  // Red is the lowest byte: 29 + 27904 + 12386304 = 12414237. A bare 255 is therefore pure red.
  EXPECT_EQ(colourNumber(blue), 29 + 256 * 109 + 65536 * 189);
  EXPECT_EQ(colourOfNumber(colourNumber(blue)), blue);
  EXPECT_EQ(parseColour(" 255"), QColor(255, 0, 0));
  // None of these is a colour: a channel ends at 255, nothing may follow the bracket, and 16777216
  // is one more than white, 16777215.
  for (const QString text : {"", "RGB(1,2)", "RGB(256,0,0)", "RGB(1,2,3)+quit()", "-1", "16777216"}) {
    EXPECT_FALSE(parseColour(text)) << text;
  }
}

TEST(LensPower, IsTransposedOnlyWhenItsCylinderHasTheOtherSign) {
  using enum CylinderNotation;
  // The cylinder is added to the sphere, its sign flips and the axis turns by 90 degrees: -1 +
  // -0.5 = -1.5 and 10 + 90 = 100.
  EXPECT_EQ(CylUmrech({-1, -0.5_dec, 10}, Plus), (LensPower{-1.5_dec, 0.5_dec, 100}));
  // An axis past 180 wraps, so 120 + 90 = 210 becomes 30, but 90 + 90 stays 180 and is not written
  // as 0.
  EXPECT_EQ(CylUmrech({-1, -0.5_dec, 120}, Plus), (LensPower{-1.5_dec, 0.5_dec, 30}));
  EXPECT_EQ(CylUmrech({2, 1, 90}, Minus), (LensPower{3, -1, 180}));
  EXPECT_EQ(CylUmrech({2, 0.75_dec, 90}, Plus), (LensPower{2, 0.75_dec, 90}));
  // A zero cylinder has no sign to change, so even the axis 0 is kept.
  EXPECT_EQ(CylUmrech({2, 0, 0}, Minus), (LensPower{2, 0, 0}));
}

TEST(LensPower, FollowsTheShopsNotationOnlyWhereTheSettingNamesOne) {
  const LensPower plus{1, 0.5_dec, 10};
  const LensPower minus{1.5_dec, -0.5_dec, 100};
  // Setting 1 asks for plus and 2 for minus; 0 and 3 leave either notation as typed.
  const std::tuple<int, LensPower, LensPower> cases[] = {{1, minus, plus},  {1, plus, plus},  {2, plus, minus},
                                                         {2, minus, minus}, {0, plus, plus},  {0, minus, minus},
                                                         {3, plus, plus},   {3, minus, minus}};
  for (const auto& [setting, typed, expected] : cases) {
    const QScopedValueRollback<int> notation(oSettings.Cylinder, setting);
    EXPECT_EQ(CylUmrech(typed, shopNotation()), expected) << setting;
  }
}

TEST(LabelCodes, HidePricesAndPairDigits) {
  EXPECT_EQ(EkSchiffer(47.60_dec), "CU");
  EXPECT_EQ(EkSchiffer(109), "BES");
  EXPECT_EQ(EkSchiffer(-5), "");
  // An odd count of digits gets a leading zero, so that the digits can be paired: five become six,
  // eight stay eight.
  EXPECT_EQ(finterleav(" 12345"), "012345");
  EXPECT_EQ(finterleav("10000001"), "10000001");
}

TEST(MobileNumber, GetsExactlyOneCountryPrefix) {
  const struct {
    const char *typed, *country, *expected;
  } cases[] = {
      {"0664 / 555 01-23 mobil", "A", "436645550123"},
      {"0171 555 01 99", "D", "491715550199"},
      {"+43 (0) 664 555 01 23", "D", "436645550123"},
      {"0049-171-555 01 99", "A", "491715550199"},
      {"41 79 555 01 77", "A", "41795550177"},
      {"+36 20 555 0123", "A", "36205550123"},
      {"(00420) 601 555 012", "A", "420601555012"},
      {"", "A", "43"},
      {"0431 555 01 23", "D", "494315550123"},
      {"0043 664 555 01 23", "D", "436645550123"},
      // Italy dials no trunk zero: a mobile number of the range 390 to 393 begins with the country's own code.
      {"392 555 0123", "I", "393925550123"},
      {"39 392 555 0123", "I", "393925550123"},
      {"347 555 0123", "I", "393475550123"},
      {"+39 392 555 0123", "D", "393925550123"},
      {"41 79 555 01 77", "I", "41795550177"},
      {"43 664 555 01 23", "I", "436645550123"},
      {"49 171 555 01 99", "I", "491715550199"},
      {"3925550123", "A", "3925550123"},
      // A trunk zero typed after a country code is dialled only at home; Italy's numbers keep their zero.
      {"+43 0664 555 01 23", "A", "436645550123"},
      {"+43 0664 555 01 23", "D", "436645550123"},
      {"+49 0171 555 01 99", "A", "491715550199"},
      {"0049 0171 555 01 99", "C", "491715550199"},
      {"0041 079 555 01 77", "D", "41795550177"},
      {"43 0664 555 01 23", "A", "436645550123"},
      {"+39 06 555 0123", "A", "39065550123"},
      {"06 555 0123", "I", "39065550123"},
      {"0471 555 012", "I", "390471555012"},
  };
  for (const auto& c : cases) {
    const QScopedValueRollback<QString> country(oSettings.CountryCode, c.country);
    EXPECT_EQ(checkmobilnumber(c.typed), c.expected) << c.typed;
  }
}

// A month is offered and printed as the shop's country writes it; the code that a claim stores is the same in all.
TEST(MonthNames, AreTheShopCountrysAndTheStoredCodesStay) {
  const struct {
    const char *country, *january, *period;
  } cases[] = {
      {"A", "Jänner", "JÄNNER"}, {"D", "Januar", "JANUAR"}, {"C", "Januar", "JANUAR"}, {"I", "Januar", "JANUAR"}};
  for (const auto& c : cases) {
    const QScopedValueRollback<QString> country(oSettings.CountryCode, c.country);
    EXPECT_EQ(shopMonthName(1), c.january) << c.country;
    EXPECT_EQ(shopMonthName(3), "März");
    // The stored code has the Austrian spelling in every round; only the name shown follows
    // CountryCode.
    EXPECT_EQ(billingPeriodCode(1), "01_JÄNNER");
    EXPECT_EQ(billingPeriodName("01_JÄNNER"), c.period) << c.country;
    EXPECT_EQ(billingPeriodName("10_OKTOBER"), "OKTOBER");
    EXPECT_EQ(billingPeriodName("21_1 QUARTAL"), "1 QUARTAL");
  }
}

TEST(ShopTexts, DescribeAppointmentsAndRefractions) {
  const QDate day(2026, 3, 2);
  EXPECT_EQ(makeBeginEnd(day, " 09:00", day, "09:30 "), "Montag, 2. März 2026 09:00 - Montag, 2. März 2026 09:30");
  // A missing sign becomes a plus and the decimals are filled to two; a blank entry stays empty
  // and does not become zero.
  EXPECT_EQ(checkplus(" 1.5"), "+1,50");
  EXPECT_EQ(checkplus("-0,25"), "-0,25");
  EXPECT_EQ(checkplus(" "), "");
  EXPECT_EQ(changeRefartToKurz("Subjektiv"), "SUB");
  EXPECT_EQ(changeRefartToKurz("ALTE BRILLE"), "AB");
}
