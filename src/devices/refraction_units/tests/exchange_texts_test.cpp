/*
 * Checks the conversions between stored values and the texts exchanged with refraction devices.
 * Numbers go out through set_c_dpt in a fixed-width picture and come back through set_n_dpt, while
 * base directions have one function for each way. The remaining cases cover dates, gender letters
 * and the radius that belongs to a refractive power.
 */
#include "devices/refraction_units/rules/exchange_texts.h"

#include "support/test.h"

namespace devices {
namespace {

TEST(PhoropterCoding, NumbersGoOutInTheirPictures) {
  // With sign set, zero and positive values get a plus; with blank set, a zero becomes spaces of
  // the same width, while 90 still goes out as "090".
  struct Case {
    Decimal value;
    QString format;
    bool sign, blank;
    QString text;
  };
  // A unit is a millionth, so 500'000 units are 0.5.
  const Decimal half = Decimal::fromUnits(500'000);
  // The text is as wide as its picture, and a sign takes the first digit's place: 1.25 in "999.99"
  // gives "+01.25" or "001.25". A minus appears even without sign. 63.5 in "99" is rounded to 64,
  // and 100 does not fit there and becomes asterisks.
  for (const Case& c : std::vector<Case>{{Decimal::fromUnits(1'250'000), "999.99", true, false, "+01.25"},
                                         {Decimal::fromUnits(1'250'000), "999.99", false, false, "001.25"},
                                         {-half, "999.99", true, false, "-00.50"},
                                         {-half, "999.99", false, false, "-00.50"},
                                         {0, "999.99", true, false, "+00.00"},
                                         {0, "999.99", false, false, "000.00"},
                                         {Decimal::fromUnits(2'500'000), "99.99", true, false, "+2.50"},
                                         {Decimal::fromUnits(1'500'000), "99.99", false, false, "01.50"},
                                         {90, "999", false, false, "090"},
                                         {Decimal::fromUnits(63'500'000), "99", false, false, "64"},
                                         {0, "999", false, true, "   "},
                                         {90, "999", false, true, "090"},
                                         {100, "99", false, false, "**"},
                                         {0, "99.99", false, false, "00.00"}})
    EXPECT_EQ(set_c_dpt(c.value, c.format, c.sign, c.blank), c.text) << c.value.toString() << " " << c.format;
}

TEST(PhoropterCoding, DeviceTextsAndBasesComeBack) {
  EXPECT_EQ(set_n_dpt("+01.25"), Decimal::fromUnits(1'250'000));
  EXPECT_EQ(set_n_dpt("-00.50"), -Decimal::fromUnits(500'000));
  EXPECT_EQ(set_n_dpt(" 090"), Decimal(90));
  EXPECT_EQ(set_n_dpt("- 1.00"), Decimal(-1));
  // A letter after the number is ignored, but a text that begins with one, such as "I1" below,
  // gives zero.
  EXPECT_EQ(set_n_dpt("1.50I"), Decimal::fromUnits(1'500'000));
  // An empty field reads as zero, so the caller cannot tell it from a zero that was sent.
  EXPECT_EQ(set_n_dpt("   "), Decimal());
  EXPECT_EQ(set_n_dpt("I1"), Decimal());

  QStringList out, back;
  // The two functions are not inverses on the same letters: O goes out as U, but U comes back as
  // OB. A letter must therefore pass through the function for its own direction.
  for (const QString direction : {"I", "A", "O", "U"}) out << set_base_direction(direction);
  for (const QString letter : {"I", "O", "U", "D"}) back << get_base_direction(letter);
  // "OB" goes out as "U", while the device's "O" comes back as "AU".
  EXPECT_EQ(out.join(','), "I,O,U,D");
  EXPECT_EQ(back.join(','), "IN,AU,OB,UN");
  // Letters are matched by case, and an unknown one gives an empty text instead of a default
  // direction.
  for (const QString other : {"i", "o", " ", ""}) {
    EXPECT_EQ(set_base_direction(other), "");
    EXPECT_EQ(get_base_direction(other), "");
  }
}

TEST(ExchangeTexts, DatesGendersAndRadii) {
  EXPECT_EQ(deviceDate(QDate(1970, 3, 5)), "03-05-1970");
  EXPECT_EQ(deviceDate(QDate(1970, 3, 5), DateOrder::DayMonthYear), "05-03-1970");
  EXPECT_EQ(deviceDate(QDate()), "");
  EXPECT_EQ(genderLetter(1) + genderLetter(2) + genderLetter(0), "mfo");
  // The radius is 337.5 divided by the power: 337.5 / 45 = 7.5, and 337.5 / 43 gives 7.8488 after
  // rounding. A power of zero gives zero instead of a division by zero.
  EXPECT_EQ(calcradiusfromdpt(45), Decimal::fromUnits(7'500'000));
  EXPECT_EQ(calcradiusfromdpt(Decimal::fromUnits(337'500'000)), Decimal(1));
  EXPECT_EQ(calcradiusfromdpt(43).rounded(4), Decimal::fromUnits(7'848'800));
  EXPECT_EQ(calcradiusfromdpt(0), Decimal());
}

}  // namespace
}  // namespace devices
