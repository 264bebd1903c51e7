/*
 * Checks the pixel arithmetic of the drawn eyes and the text rules of the memo stamp by worked
 * numbers, without a database.
 */
#include "contactlenses/control/rules/eye_geometry.h"

#include <gtest/gtest.h>

namespace contactlenses {
namespace {

constexpr double scale = 13;

TEST(EyeGeometry, TheDefaultRightEyeAndItsHandles) {
  // 12 mm at 13 pixels per millimetre are 156 pixels; half of that, 78, taken off the centre (260,
  // 129) gives the corner (182, 51).
  const QRectF circle = circleAround(defaultEyeCentre(Side::Right), 12 * scale);
  EXPECT_EQ(circle, QRectF(182, 51, 156, 156));
  const EyeHandles upright = placeHandles(circle, 30, quadrantOfAxis(30));
  EXPECT_EQ(upright.sizeHandle, QPointF(352, 122));
  // The handle's middle lies 100 pixels from the centre, at right angles to the axis line: 260 -
  // 100 * sin 30° = 210 and 129 - 100 * cos 30° = 42.40. Its corner is 6 pixels less each way.
  EXPECT_NEAR(upright.axisHandle.x(), 204, 0.01);
  EXPECT_NEAR(upright.axisHandle.y(), 36.40, 0.01);
  EXPECT_NEAR(upright.axisLine.x1(), 173.40, 0.01);
  EXPECT_NEAR(upright.axisLine.y2(), 79, 0.01) << "It rises to the right.";
  EXPECT_NEAR(upright.axisLine.dx(), 173.21, 0.01);
  EXPECT_NEAR(upright.axisLine.dy(), -100, 0.01);

  const EyeHandles oblique = placeHandles(circle, 135, quadrantOfAxis(135));
  EXPECT_NEAR(oblique.axisHandle.x(), 324.71, 0.01);
  EXPECT_NEAR(oblique.axisHandle.y(), 52.29, 0.01);
  EXPECT_GT(oblique.axisLine.dy(), 0) << "It falls to the right.";

  const EyeHandles flat = placeHandles(circle, 0, quadrantOfAxis(0));
  EXPECT_NEAR(flat.axisLine.dy(), 0, 1e-9);
  EXPECT_NEAR(flat.axisLine.length(), 200, 1e-9);
  EXPECT_NEAR(flat.axisHandle.x(), 254, 1e-9) << "Straight above the centre.";
  EXPECT_EQ(quadrantOfAxis(180), 4);
  EXPECT_NEAR(placeHandles(circle, 90, 1).axisHandle.y(), 123, 1e-9) << "Straight left of the centre.";
}

TEST(EyeGeometry, TheAxisFollowsThePointer) {
  const QPointF centre(260, 129);
  struct Case {
    QPointF pointer;
    int axis, quadrant;
  };
  // Straight above the centre gives 180, straight below gives 0. In the last case, 50 to the left
  // and 86.6 down is 30° off the vertical, which counts as 180 - 30 = 150.
  const Case cases[] = {{{260, 29}, 180, 4},
                        {{260, 229}, 0, 3},
                        {{210, 79}, 45, 1},
                        {{310, 79}, 135, 4},
                        {{260 - 50, 129 + 86.6}, 150, 2}};
  for (const Case& c : cases) {
    const AxisChoice choice = axisFromPointer(centre, c.pointer);
    EXPECT_EQ(choice.axis, c.axis) << c.pointer.x() << "," << c.pointer.y();
    EXPECT_EQ(choice.quadrant, c.quadrant) << c.pointer.x() << "," << c.pointer.y();
  }
}

TEST(EyeGeometry, SizesAndPlaces) {
  // The limits in pixels: 11 / 13 = 0.85 is too small, 210 / 13 = 16.15 too large.
  EXPECT_FALSE(draggedDiameter(11, 0, scale));
  EXPECT_NEAR(*draggedDiameter(12, 0, scale), 0.923, 0.001);
  EXPECT_TRUE(draggedDiameter(209, 0, scale));
  EXPECT_FALSE(draggedDiameter(210, 0, scale));
  // A drag counts twice because the circle grows on both sides of its centre: (151 + 2 * 3) / 13 =
  // 12.0769.
  EXPECT_NEAR(*draggedDiameter(151, 3, scale), 12.0769, 0.0001);

  EXPECT_EQ(mirroredCentre({250, 140}), QPointF(181, 140));
  const QRectF canvas = eyeCanvas(Side::Right);
  // The canvas ends at 426 and 255, so a circle of 100 pixels is pushed back to 326 and 155.
  EXPECT_EQ(keptInside({400, 200, 100, 100}, canvas, true).topLeft(), QPointF(326, 155));
  EXPECT_EQ(keptInside({400, 200, 100, 100}, canvas, false).topLeft(), QPointF(400, 200));
  EXPECT_EQ(keptInside({50, 0, 100, 100}, canvas, false).topLeft(), QPointF(94, 6));
}

TEST(EyeGeometry, DateStampOfTheMemo) {
  const QDateTime now(QDate(2026, 12, 28), QTime(9, 5, 7));
  EXPECT_EQ(stampedMemo("alt", 0, now).text, "28.12.2026 09:05:07\r\ralt\r");
  EXPECT_EQ(stampedMemo("alt", 3, now).text, "alt\r28.12.2026 09:05:07\r");
  EXPECT_EQ(stampedMemo("", 5, now).text, "\r");
  // A mode without a rule leaves the memo as it was.
  EXPECT_EQ(stampedMemo("alt", 9, now).text, "alt");
}

TEST(EyeGeometry, AMemoOfStampsAlonePrintsNothing) {
  const QDateTime now(QDate(2026, 12, 28), QTime(9, 5, 7));
  for (const int mode : {0, 1, 2, 3, 4, 5, 6}) EXPECT_EQ(printedRemark(stampedMemo("", mode, now).text), "") << mode;
  EXPECT_EQ(printedRemark(stampedMemo(stampedMemo("", 0, now).text, 4, now).text), "");
  EXPECT_EQ(printedRemark(stampedMemo("Linse sitzt gut", 0, now).text), "28.12.2026 09:05:07\nLinse sitzt gut");
  // A date followed by words is no stamp, so the line is printed whole.
  EXPECT_EQ(printedRemark("28.12.2026 Kontrolle in 3 Monaten"), "28.12.2026 Kontrolle in 3 Monaten");
}

}  // namespace
}  // namespace contactlenses
