/*
 * Checks the calculations on their own, without a window or a database: prisms in both directions,
 * cylinder transposition, the shop's notation setting and eccentricity. Most are tables of input
 * and expected output. The notation test is the one that touches shared state, the global
 * settings, and puts it back after each case.
 */
#include "core/settings.h"
#include "optics/refraction/rules/history.h"
#include "optics/refraction/rules/prisms.h"
#include "optics/refraction/rules/take_over.h"
#include "optics/refraction/rules/topometry.h"
#include "support/test.h"

namespace optics {
namespace {

constexpr Side right = Side::Right, left = Side::Left;

TEST(Prisms, ComponentsGiveTheResult) {
  // Inward is 0 degrees on the right eye and 180 on the left, while up is 90 and down 270 on both.
  // The same bases therefore give mirrored angles, as 27 and 153 for a prism of 2 inward and 1 up.
  // A blank horizontal base counts as inward on the right eye.
  const std::pair<Side, EyePrism> cases[] = {{right, {2, "IN", 1, "OB", 2.24_dec, 27}},
                                             {right, {2, "AU", 1, "OB", 2.24_dec, 153}},
                                             {right, {2, "AU", 1, "UN", 2.24_dec, 207}},
                                             {right, {2, "IN", 1, "UN", 2.24_dec, 333}},
                                             {left, {2, "AU", 1, "OB", 2.24_dec, 27}},
                                             {left, {2, "IN", 1, "OB", 2.24_dec, 153}},
                                             {left, {2, "IN", 1, "UN", 2.24_dec, 207}},
                                             {left, {2, "AU", 1, "UN", 2.24_dec, 333}},
                                             {right, {3, "IN", 0, "UN", 3, 0}},
                                             {right, {3, "AU", 0, "", 3, 180}},
                                             {right, {0, "IN", 2, "OB", 2, 90}},
                                             {left, {0, "", 2, "UN", 2, 270}},
                                             {right, {2, "", 1, "OB", 2.24_dec, 27}},
                                             {right, {0.98_dec, "IN", 0.17_dec, "OB", 0.99_dec, 10}},
                                             {left, {0, "IN", 0, "OB", 0, 0}}};
  for (const auto& [side, expected] : cases) {
    // The two nines stand in for an outdated result and angle; the function has to replace both,
    // even with 0 when there is no prism.
    const EyePrism result =
        resolved({expected.horizontal, expected.horizontalBase, expected.vertical, expected.verticalBase, 9, 9}, side);
    EXPECT_EQ(std::pair(result.resulting, result.angle), std::pair(expected.resulting, expected.angle));
  }
}

TEST(Prisms, TheResultGivesTheComponents) {
  // For 5 at 135 degrees on the left eye, both parts are 5 · 0,707 = 3,54, inward and up. The last
  // two rows fix the edge of the range: 360 still gets bases, whereas 450 gets the amounts but
  // blank bases.
  const std::pair<Side, EyePrism> cases[] = {{right, {2.5_dec, "IN", 4.33_dec, "UN", 5, 300}},
                                             {left, {3.54_dec, "IN", 3.54_dec, "OB", 5, 135}},
                                             {right, {0, "IN", 2, "OB", 2, 90}},
                                             {left, {0, "IN", 2, "UN", 2, 270}},
                                             {right, {2, "IN", 0, "UN", 2, 360}},
                                             {right, {0, "", 2, "", 2, 450}}};
  for (const auto& [side, expected] : cases) {
    // Compares the whole prism, so the angle has to come back as it was given: 360 must not turn
    // into 0.
    EXPECT_EQ(reszupris({.resulting = expected.resulting, .angle = expected.angle}, side), expected) << expected.angle;
  }
}

TEST(RefractionHistory, TransposesOnlyWhatIsInTheOtherNotation) {
  using N = CylinderNotation;
  // Transposing adds the cylinder to the sphere, flips its sign and turns the axis by 90 degrees:
  // 1 / -0,75 / 10 becomes 0,25 / +0,75 / 100. The axis stays within 1 to 180, so 180 turns to 90,
  // but an axis of 0 stays 0. Without a cylinder, or under a notation that is neither plus nor
  // minus, nothing changes.
  const std::tuple<N, LensPower, LensPower> cases[] = {{N::Plus, {1, -0.75_dec, 10}, {0.25_dec, 0.75_dec, 100}},
                                                       {N::Minus, {0, 1, 90}, {1, -1, 180}},
                                                       {N::Minus, {0, 1, 180}, {1, -1, 90}},
                                                       {N::Minus, {0, 1, 0}, {1, -1, 0}},
                                                       {N::Minus, {2, -1, 5}, {2, -1, 5}},
                                                       {N::Plus, {2, 0, 5}, {2, 0, 5}},
                                                       {N(0), {2, 1, 5}, {2, 1, 5}}};
  for (const auto& [notation, stored, shown] : cases) EXPECT_EQ(chkcyl(stored, notation), shown);

  const Row<Prtrefday> entry{Prtrefday::r_sph.to(0.5_dec), Prtrefday::r_cyl.to(-0.5_dec), Prtrefday::r_ax.to(90),
                             Prtrefday::r_add.to(2), Prtrefday::r_visus.to(1)};
  // The minus cylinder is turned before printing: 0,50 - 0,50 gives 0,00 and the axis goes from 90
  // to 180. The padding is part of the expected text.
  EXPECT_EQ(eyeLine(entry, right, N::Plus), "   0,00  +0,50  180   2,00   1,00");
}

TEST(RefractionHistory, AndTheTakeOverTurnTheCylinderOnlyUnderANotationOfTheShop) {
  const Row<Prtrefday> entry{Prtrefday::r_sph.to(1), Prtrefday::r_cyl.to(0.5_dec), Prtrefday::r_ax.to(10)};
  const LensPower typed{1, 0.5_dec, 10};
  // Setting 1 is plus, which this entry already has, and setting 2 is minus. The values 0 and 3
  // name no notation and must leave the powers as typed.
  const std::pair<int, LensPower> cases[] = {{1, typed}, {2, {1.5_dec, -0.5_dec, 100}}, {0, typed}, {3, typed}};
  for (const auto& [setting, expected] : cases) {
    // Restores the global setting at the end of each round, so later tests do not inherit it.
    const QScopedValueRollback<int> notation(oSettings.Cylinder, setting);
    // The take-over and the history use different functions for turning the cylinder; both are
    // held to the same result.
    EXPECT_EQ(prescribed(entry, right).power, expected) << setting;
    EXPECT_EQ(chkcyl(typed, shopNotation()), expected) << setting;
  }
}

TEST(Topometry, Eccentricity) {
  // 1 - (7,8 / 8,05)² is 0,0611; its root 0,247 divided by sin 30° = 0,5 gives 0,49.
  EXPECT_EQ(eccentricity(7.8_dec, 8.05_dec, 30), 0.49_dec);
  EXPECT_EQ(eccentricity(7.8_dec, 7.8_dec, 30), 0);
  EXPECT_EQ(eccentricity(7.8_dec, 7.7_dec, 30), -0.32_dec);
  // A missing central radius has to give 0 and not the 2 that the formula would yield.
  EXPECT_EQ(eccentricity(0, 8, 30), 0);
}

}  // namespace
}  // namespace optics
