/*
 * Checks how rows of delivery ranges become ordered lists of values, and how the rows are found by
 * key, range and kind.
 */
#include "contactlenses/lenschoice/rules/delivery_ranges.h"

#include "core/numbers.h"
#include "shop/test_shop.h"

namespace contactlenses {
namespace {

Row<Clarten> series(const QString& from, const QString& to, const QString& step) {
  return {Clarten::vonwert.to(from), Clarten::biswert.to(to), Clarten::stufewert.to(step)};
}
Row<Clarten> text(const QString& value) { return {Clarten::edittext.to(true), Clarten::text.to(value)}; }

TEST(DeliveryRanges, SeriesAndTextsInOrder) {
  // The separator applies to the written values; the steps are read with a point as well as with a
  // comma.
  setDecimalSeparator(',');
  const RangeKind sphere{"sph", 2, true};
  EXPECT_EQ(rangeValues({series("-1", "1", "0.5")}, sphere),
            QStringList({"-1,00", "-0,50", "+0,00", "+0,50", "+1,00"}));
  EXPECT_EQ(rangeValues({series("-1", "1", "0,5")}, {"sph", 2, false}),
            QStringList({"-1,00", "-0,50", "0,00", "0,50", "1,00"}));
  EXPECT_EQ(rangeValues({series("0.1", "0.3", "0.1")}, {"exc", 2}), QStringList({"0,10", "0,20", "0,30"}))
      << "Exact decimals reach the end.";
  EXPECT_EQ(rangeValues({series("8.6", "9", "0")}, {"BC", 2}), QStringList({"8,60"})) << "No step, no endless list.";
  EXPECT_EQ(rangeValues({series("8.6", "9", "")}, {"BC", 2}), QStringList({"8,60"}));
  // From 180 down to 10 in tens makes 18 values, both ends included.
  EXPECT_EQ(rangeValues({series("180", "10", "-10")}, {"ACHSE", 0}).size(), 18);
  // The text "12" and the second series repeat text and key of earlier entries and fall away. The
  // two words get keys above 500 and so come last.
  EXPECT_EQ(rangeValues({series("10", "14", "1"), text("12"), text("blau"), text("grün"), series("10", "11", "1")},
                        {"dm", 0}),
            QStringList({"10", "11", "12", "13", "14", "blau", "grün"}));
}

using DeliveryRangeRows = ShopTest;

// Relies on the test shop's own rows, where key 2 has range 1 only.
TEST_F(DeliveryRangeRows, AreFoundByKeyRangeAndKind) {
  EXPECT_EQ(rangeRows(session, 2, 1, "achse").size(), 1u);
  EXPECT_EQ(rangeRows(session, 2, 2, "ACHSE").size(), 0u);
  const auto ranges = rangesOf(session, 2);
  ASSERT_EQ(ranges.size(), 1u);
  EXPECT_EQ(ranges[0].first, 1);
}

}  // namespace
}  // namespace contactlenses
