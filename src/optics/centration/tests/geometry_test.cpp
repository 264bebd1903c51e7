/*
 * Pins the rules for stored shapes, outlines, tracer files, near segments, the lens slide and
 * order texts with worked numbers. The outlines `corners` and `clicked` feed the geometry tests.
 * For the tracer tests `tracerFile` writes a file text from a function of the radius number, and
 * the reading code takes it apart again; `ellipse` is such a function, for a lens of 52 × 40 mm.
 */
#include <QRegularExpression>
#include <cmath>
#include <numbers>
#include <ranges>

#include "core/error.h"
#include "optics/centration/rules/lens_slide.h"
#include "optics/centration/rules/near_segment.h"
#include "optics/centration/rules/order_texts.h"
#include "optics/centration/rules/shape_geometry.h"
#include "optics/centration/rules/shape_lists.h"
#include "optics/centration/rules/tracer_file.h"
#include "support/test.h"

namespace optics {
namespace {

// Clockwise from the upper left, as y grows downwards. With four points it also serves as the
// shape too short to be scaled.
const Shape corners{{0, 0}, {100, 0}, {100, 100}, {0, 100}};

/// Eight clicks, two in each quarter, clockwise from the upper left.
const Shape clicked{{30, 20}, {45, 15}, {60, 18}, {75, 35}, {72, 70}, {55, 80}, {40, 78}, {25, 60}};

TEST(ShapeText, WritesAndReadsThePointList) {
  const Shape box = boxShape(50, 32);
  const QString text = pointListText(box);
  // Four digits of count and 4 × 20 digits of coordinates.
  EXPECT_EQ(text.size(), 84);
  // 50 of 80 mm are 62.5 %, which leaves 18.75 % on the left; 32 of 60 mm are 53.3333 %, which
  // leaves 23.3333 % above.
  EXPECT_EQ(text.left(24), "000400001875000000233333");
  EXPECT_EQ(pointListText({{100, 62.5}}), "000100010000000000625000");
  EXPECT_EQ(pointListText({{-3, 10}}).mid(4, 10), "0000000000");
  // The count, then the same radius four times: each corner is hypot(15.625, 8.533) = 17.80 mm
  // from the middle.
  EXPECT_EQ(radiusList(box, 50, 32), "00041780178017801780");

  EXPECT_EQ(shapeKind(text), ShapeKind::PointList);
  // Without a line break there is no first line to tell the kind by, so even the marker itself
  // counts as a point list.
  EXPECT_EQ(shapeKind("MADE-SELF"), ShapeKind::PointList);
  // The marker only has to begin the line; what follows it does not change the kind.
  EXPECT_EQ(shapeKind("MADE-SELF-X\r\n" + text), ShapeKind::SelfMade);
  EXPECT_EQ(shapeKind("REQ=FIL\r\nJOB=1"), ShapeKind::TracerFile);
  const Shape read = readPointList("MADE-SELF\r\n" + text);
  ASSERT_EQ(read.size(), 4u);
  // The third corner is the lower right one, 100 − 23.3333 after rounding to four decimals.
  EXPECT_NEAR(read[2].y(), 76.6667, 1e-9);
  EXPECT_TRUE(readPointList("0000").empty());
  EXPECT_TRUE(readPointList("no shape").empty());
  // Thirty characters hold the first point and part of the second, but the count still says four,
  // so the last point is filled in as (0, 0).
  EXPECT_EQ(readPointList(text.left(30)).back(), QPointF(0, 0));
}

TEST(ShapeText, Holds128PointsInItsFixedWidths) {
  const Shape circle(128, QPointF(50, 50));
  // 4 + 128 × 20 characters here and 4 + 128 × 4 for the radii; the widths stay fixed whatever the
  // values are.
  EXPECT_EQ(pointListText(circle).size(), 2564);
  EXPECT_EQ(radiusList(circle, 50, 32).size(), 516);
}

TEST(ShapeGeometry, MeasuresTheFullAreaAsEightyBySixty) {
  const MeasuredShape measured = completed(corners);
  EXPECT_EQ(measured.ends, (EndPoints{0, 100, 100, 0}));
  EXPECT_EQ(std::pair(measured.width, measured.height), std::pair(80.0, 60.0));
  // The outline is centred already, so centring must not move it at all.
  EXPECT_EQ(measured.shape, corners);
}

TEST(ShapeGeometry, FindsEveryEndPointWhicheverWayTheOutlineRuns) {
  // Mirrored, the outline runs counter-clockwise and its top lies on the closing segment.
  for (const Shape& shape : {clicked, mirrored(clicked), mirrored(mirrored(clicked))}) {
    const MeasuredShape measured = completed(shape);
    const EndPoints ends = endPoints(startingInFirstQuarter(measured.shape));
    // Opposite end points are checked by their middle, which centring fixes whatever the size of
    // the shape.
    EXPECT_NEAR((ends.left + ends.right) / 2, 50, 0.03);
    EXPECT_NEAR((ends.top + ends.bottom) / 2, 50, 0.03);
    EXPECT_GT(measured.width, 30);
    EXPECT_GT(measured.height, 30);
    // Twice the width must be whole, since measures come to the nearest half millimetre.
    EXPECT_EQ(std::fmod(measured.width * 2, 1.0), 0);
  }
  // Mirroring changes x only, so the height must come out identical.
  EXPECT_EQ(completed(mirrored(clicked)).height, completed(clicked).height);
}

TEST(ShapeGeometry, StartsInTheFirstQuarterKeepingTheOrder) {
  // Begins at (72, 70) in the lower right. The first point of this list in the upper left is
  // clicked[0], so turning the list restores the original order.
  const Shape turned{clicked[4], clicked[5], clicked[6], clicked[7], clicked[0], clicked[1], clicked[2], clicked[3]};
  EXPECT_EQ(startingInFirstQuarter(turned), clicked);
  // Neither point is in the upper left quarter, so the list has to come back unchanged.
  const Shape lower{{60, 60}, {40, 70}};
  EXPECT_EQ(startingInFirstQuarter(lower), lower);
  // The second point lies exactly on the vertical middle line, so the crossing is that point
  // itself and not one between two points.
  const Shape onAxis{{30, 20}, {50, 10}, {80, 40}, {80, 60}, {50, 90}, {20, 60}};
  EXPECT_EQ(endPoints(onAxis).top, 10);
}

TEST(ShapeGeometry, ScalesToTheWantedBox) {
  const MeasuredShape start = completed(clicked);
  const MeasuredShape scaled = scaledTowards(start, 52, 40);
  // Both wanted measures are multiples of a half, so they can be met exactly.
  EXPECT_EQ(std::pair(scaled.width, scaled.height), std::pair(52.0, 40.0));
  // Measures come in halves, so 52.3 is never met: the passes end on the nearest.
  const MeasuredShape odd = scaledTowards(start, 52.3, 40);
  EXPECT_NEAR(odd.width, 52.3, 0.5);
  // Four points are below the five that scaling needs, so the full area stays although 50 × 30 was
  // asked for.
  const MeasuredShape few = scaledTowards(completed(corners), 50, 30);
  EXPECT_EQ(few.shape, corners);
}

TEST(ShapeGeometry, GeneratesBoxAndOval) {
  // One percent of the area's height is 0.6 mm, so 32 mm are 32 / 0.6 percent, half of them above
  // the middle.
  EXPECT_EQ(boxShape(50, 32)[0], QPointF(18.75, 50 - 32 / 0.6 / 2));
  const Shape oval = ovalShape(50, 32, 418, 314);
  const auto [left, right] = std::ranges::minmax(oval | std::views::transform(&QPointF::x));
  // The oval is expected a little narrower than the 62.5 % that 50 mm take of the area.
  EXPECT_NEAR(right - left, 59.4, 0.5);
  EXPECT_EQ(oval.size(), 30u);
}

// Writes each trace line with 128 lines of eight radii below it; the function gets the radius
// number, counted from 1. Unless `lastBreak` is set, the final line break is cut off, so that the
// last radii end the text.
QString tracerFile(const std::vector<std::pair<QString, std::function<int(int)>>>& traces, bool lastBreak = false) {
  QString text = "REQ=FIL\r\nJOB=\"4711\"\r\n";
  for (const auto& [line, radius] : traces) {
    text += line + "\r\n";
    for (int i = 1; i <= tracerRadii; i += 8) {
      QStringList radii;
      // Padding to four digits matters: readRadii cuts by position, every five characters, and
      // does not look for the semicolons.
      for (int k = 0; k < 8; ++k) radii << QString("%1").arg(radius(i + k), 4, 10, QChar('0'));
      text += "R=" + radii.join(';') + "\r\n";
    }
  }
  return lastBreak ? text : text.chopped(2);
}

// The polar form of an ellipse with half axes of 2600 and 2000 hundredths of a millimetre. Radius
// 1024 at 0° gives 2600 and radius 256 at 90° gives 2000, hence 52 × 40 mm.
int ellipse(int i) {
  const double angle = 2 * std::numbers::pi * i / tracerRadii;
  return int(std::lround(1 / std::hypot(std::cos(angle) / 2600, std::sin(angle) / 2000)));
}

TEST(TracerFile, ReadsBothLensesIntoShapesOfTheirSize) {
  const QString text =
      tracerFile({{"TRCFMT=1;1024;E;R;F", [](int) { return 2500; }}, {"TRCFMT=1;1024;E;L;F", ellipse}});
  const TracerFile file = readTracerFile(text);
  const TracedLens right = tracedLens(file, Side::Right, false);
  EXPECT_EQ(right.shape.size(), 128u);
  EXPECT_EQ(std::tuple(right.width, right.height, right.boxWidth, right.boxHeight), std::tuple(50.0, 50.0, 50.0, 50.0));
  // The last radius stands on the last line, which has no line break.
  const TracedLens left = tracedLens(file, Side::Left, false);
  EXPECT_EQ(std::tuple(left.width, left.height), std::tuple(52.0, 40.0));
  EXPECT_NEAR(left.boxWidth, 52, 0.01);
  const MeasuredShape measured = completed(left.shape);
  // The outline has only every eighth radius, yet measured to the nearest half it must give the
  // size of the trace.
  EXPECT_EQ(std::pair(measured.width, measured.height), std::pair(52.0, 40.0));
  const TracedLens tilted = tracedLens(file, Side::Left, true);
  // Half a turn about the middle of the area takes x to 100 − x and y to 100 − y.
  EXPECT_NEAR(tilted.shape[10].x(), 100 - left.shape[10].x(), 1e-9);
  EXPECT_NEAR(tilted.shape[10].y(), 100 - left.shape[10].y(), 1e-9);
}

TEST(TracerFile, FollowsTheSideLetterAndRefusesShortTraces) {
  // The line break at the end gives one more, empty line when the text is split; it must not count
  // as radii.
  const TracerFile leftOnly = readTracerFile(tracerFile({{"TRCFMT=1;1024;E;L;F", ellipse}}, true));
  EXPECT_EQ(leftOnly.lenses[int(Side::Right)].count, 0);
  EXPECT_EQ(tracedLens(leftOnly, Side::Left, false).width, 52.0);
  EXPECT_THROW(tracedLens(leftOnly, Side::Right, false), Refusal);

  // Neither line names a side, so their order decides: the first trace goes to the right lens.
  const TracerFile unnamed = readTracerFile(tracerFile({{"TRCFMT=1", ellipse}, {"TRCFMT=1", ellipse}}));
  EXPECT_EQ(unnamed.lenses[int(Side::Right)].count, tracerRadii);
  QString shortFile = tracerFile({{"TRCFMT=1", ellipse}});
  // Takes off the last line of eight radii, which leaves 1016 of the 1024.
  shortFile.truncate(shortFile.lastIndexOf("R="));
  EXPECT_THROW(tracedLens(readTracerFile(shortFile), Side::Right, false), Refusal);
}

TEST(NearSegment, DrawsArcAndTop) {
  const NearSegment curved = nearSegment(SegmentKind::Curved, 26, Side::Right);
  EXPECT_EQ(curved.lower.size(), 89u);
  EXPECT_EQ(curved.top.size(), 49u);
  const NearSegment flat = nearSegment(SegmentKind::Flat, 40, Side::Left);
  EXPECT_EQ(flat.top.size(), 73u);
  EXPECT_NEAR(flat.top.front().y(), flat.lower.front().y(), 1e-9);
  // Written as a distance from x = −2.5, so the front point itself is expected near 16.8.
  EXPECT_NEAR(flat.top.front().x() - (-2.5), 19.3, 0.1);
  const NearSegment round = nearSegment(SegmentKind::Round, 20, Side::Right);
  EXPECT_EQ(round.top.size(), 90u);
  EXPECT_NEAR(std::ranges::min(round.top | std::views::transform(&QPointF::y)), 1, 0.01);
  EXPECT_NEAR(round.lower[44].x(), 4, 0.2);
  // A size of 0 must still give a top of two points, not an empty line.
  EXPECT_EQ(nearSegment(SegmentKind::Curved, 0, Side::Right).top.size(), 2u);
}

TEST(LensSlide, MeasuresInTheScaleOfTheBoxes) {
  const PairBoxes boxes{.middle = 400, .top = 150, .scale = {5, 5}, .width = 50, .height = 30, .bridge = 18};
  // Half the bridge is 9 mm or 45 units, so the right box ends at 355 and, 250 wide, begins at
  // 105; the left one begins at 445.
  EXPECT_EQ(boxes.box(Side::Right), QRectF(105, 150, 250, 150));
  EXPECT_EQ(boxes.box(Side::Left).left(), 445);
  const QPointF right = boxes.fittingPoint(Side::Right, 32, 20);
  // 32 mm from the middle is 400 − 160 = 240. The height counts upwards from the lower edge at
  // 300, so 20 mm gives 200.
  EXPECT_EQ(right, QPointF(240, 200));
  EXPECT_EQ(std::pair(boxes.pdAt(Side::Right, right), boxes.heightAt(right)), std::pair(32.0, 20.0));
  EXPECT_EQ(boxes.pdAt(Side::Left, boxes.fittingPoint(Side::Left, 31.5, 18)), 31.5);
  EXPECT_EQ(boxes.circle(right, 12).width(), 60);
  // Decentration "5" counts as 2.5 and moves the outline by half of that, temporally.
  const double shift = decentrationShift(2, 0);
  EXPECT_EQ(boxes.lensOutline(Side::Right, right, 70, 70, 0, shift).center().x(), 240 - 1.25 * 5);
  // The 1 moves the outline down by a millimetre, five units, and for the left lens the temporal
  // side is the one of larger x.
  EXPECT_EQ(boxes.lensOutline(Side::Left, right, 70, 65, 1, shift).center(), QPointF(240 + 1.25 * 5, 205));
  const QPointF near = boxes.nearPoint(Side::Left, right, 16, 2.5);
  // 16 mm down are 80 units and 2.5 mm inwards are 12.5, which for the left lens means a smaller
  // x. crossForNear has to undo exactly this step.
  EXPECT_EQ(near, QPointF(240 - 12.5, 280));
  EXPECT_EQ(boxes.crossForNear(Side::Left, near, 16, 2.5), right);
}

TEST(LensSlide, ShowsMeasuredValuesInFourCharacters) {
  const auto shown = [](double value) { return measuredValue(value).text; };
  EXPECT_EQ(shown(19.34), "19.3");
  // With its decimal this value would take five characters, so the decimal goes.
  EXPECT_EQ(shown(123.44), "123");
  EXPECT_EQ(measuredValue(12345).text, "****");
  // A value too long to show is also read as 0, not as the number measured.
  EXPECT_EQ(measuredValue(12345).value, 0);
  EXPECT_EQ(measuredValue(40.8).value, 40.8_dec);
}

TEST(LensSlide, KnowsWhenAPhotoGivesNoScale) {
  // 300 units between the marks stand for 60 mm. Marks at one place or a distance of 0 give no
  // scale at all.
  EXPECT_EQ(photoScale(100, 400, 60), 5.0);
  EXPECT_FALSE(photoScale(100, 100, 60));
  EXPECT_FALSE(photoScale(100, 400, 0));
  EXPECT_EQ(fixedScale(6), (DrawingScale{396.0 / 70, 320.0 / 60}));
  EXPECT_EQ(screenCorrection(-314), 0);
  EXPECT_EQ(screenCorrection(-10), -10);
}

TEST(OrderTexts, ReadsDiametersAndBoxing) {
  struct Case {
    QString text;
    int diameter, decentration;
    bool elliptic;
  };
  // The second number counts by its difference from the first, 70 − 65 = 5, and only a capital E
  // makes the lens elliptic.
  for (const Case& c : {Case{"65/70", 65, 5, false}, Case{"60/70", 60, 10, false}, Case{"70", 70, 0, false},
                        Case{"70E", 70, 0, true}, Case{"65/70E", 65, 5, true}, Case{"70e", 70, 0, false}}) {
    const DiameterText read = readDiameterText(c.text);
    EXPECT_EQ(std::tuple(read.diameter, read.decentration, read.elliptic),
              std::tuple(c.diameter, c.decentration, c.elliptic))
        << c.text.toStdString();
  }
  const Boxing full = readBoxing("52/40-18");
  EXPECT_EQ(std::tuple(full.width, full.height, full.distance), std::tuple(52.0, 40.0, 18.0));
  // A text without a distance is read with 14.
  EXPECT_EQ(readBoxing("52/40").distance, 14.0);
}

}  // namespace
}  // namespace optics

namespace optics {
namespace {

TEST(ShapeLists, PlacesTheStripAroundTheCurrentRow) {
  struct Case {
    int row, rows;
    Strip strip;
  };
  // The highlight stays in the fourth slot in mid-list and moves only near the ends: row 20 of 20
  // stands in the eighth. With 3 rows for 8 slots the strip begins at 0.
  for (const Case& c : {Case{1, 20, {0, 1}}, Case{4, 20, {0, 4}}, Case{5, 20, {1, 4}}, Case{18, 20, {12, 6}},
                        Case{20, 20, {12, 8}}, Case{2, 3, {0, 2}}}) {
    EXPECT_EQ(stripAround(c.row, c.rows), c.strip) << c.row << " of " << c.rows;
  }
  PreviewSize last;
  EXPECT_TRUE(storedOutline("", last).empty());
  EXPECT_EQ(storedOutline(pointListText(boxShape(50, 30)), last).size(), 4u);
}

TEST(ShapeLists, ScalesEachTracerPreviewAgainstTheOneBefore) {
  const QString circle = tracerFile({{"TRCFMT=1;1024;E;R;F", [](int) { return 3000; }}});
  const QString oval = tracerFile({{"TRCFMT=1;1024;E;R;F", ellipse}});
  // Besides measuring the box it checks that the preview is centred across, which the calls below
  // therefore test as well.
  const auto size = [](const Shape& shape) {
    const QRectF box = QPolygonF(shape.begin(), shape.end()).boundingRect();
    EXPECT_NEAR(box.center().x(), 50, 1e-6);
    return std::pair(std::round(box.width() * 100) / 100, std::round(box.height() * 100) / 100);
  };
  PreviewSize last;
  // A 60 mm circle against 50 × 50 grows by 12.5 % across and by 16.67 % down; drawn again it keeps its millimetres.
  EXPECT_EQ(size(storedOutline(circle, last)), std::pair(67.5, 70.0));
  EXPECT_EQ(size(storedOutline(circle, last)), std::pair(60.0, 60.0));
  // Against the 60 × 60 before it, 8 mm less of 80 is a factor of 0.9 and 20 mm less of 60 is 2/3:
  // 52 becomes 46.8 and 40 becomes 26.67.
  EXPECT_EQ(size(storedOutline(oval, last)), std::pair(46.8, 26.67));
  // A point list takes no part in it.
  storedOutline(pointListText(boxShape(50, 30)), last);
  EXPECT_EQ(std::pair(last.width, last.height), std::pair(52.0, 40.0));
}

}  // namespace
}  // namespace optics
