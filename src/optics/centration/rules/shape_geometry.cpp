/*
 * Measures, centres and resizes lens outlines in an area of 100 by 100 units whose centre is (50,
 * 50). The outline is a closed ring of points, and its end points are where it crosses the two
 * centre lines. `completed` first centres the outline by its extremes, then shifts it repeatedly
 * until opposite end points lie evenly around the centre. scaledTowards alternates resizing with
 * that step, as each resizing changes the measured size.
 */
#include "optics/centration/rules/shape_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ranges>

namespace optics {
namespace {

enum class Quarter { None, UpperLeft, UpperRight, LowerRight, LowerLeft };

Quarter ownQuarter(const QPointF& point) {
  const double x = point.x(), y = point.y();
  if (x < 50 && y < 50) return Quarter::UpperLeft;
  if (x > 50 && y < 50) return Quarter::UpperRight;
  if (x > 50 && y > 50) return Quarter::LowerRight;
  if (x < 50 && y > 50) return Quarter::LowerLeft;
  // A point exactly on a centre line belongs to no quarter; endPoints lets it inherit the quarter
  // before it.
  return Quarter::None;
}

double yOnVertical(const QPointF& from, const QPointF& to) {
  // A start on the line is itself the crossing, and an upright segment would divide by zero.
  // Otherwise the height is interpolated: (40, 10) to (60, 20) crosses at 15.
  if (from.x() == 50 || to.x() == from.x()) return from.y();
  return to.y() + (from.y() - to.y()) * (to.x() - 50) / (to.x() - from.x());
}

double xOnHorizontal(const QPointF& from, const QPointF& to) {
  if (from.y() == 50 || to.y() == from.y()) return from.x();
  return to.x() + (from.x() - to.x()) * (to.y() - 50) / (to.y() - from.y());
}

// Either order matches, so the direction in which the outline runs does not matter.
bool between(Quarter a, Quarter b, Quarter first, Quarter second) {
  return (a == first && b == second) || (a == second && b == first);
}

void noteCrossing(EndPoints& ends, Quarter before, Quarter now, const QPointF& from, const QPointF& to) {
  using enum Quarter;
  // A jump between opposite quarters matches none of the cases below and leaves the end points as
  // they are. Where one line is crossed repeatedly on the same side, the last crossing counts.
  if (before == None || now == None) return;
  if (between(before, now, UpperLeft, UpperRight)) ends.top = yOnVertical(from, to);
  if (between(before, now, UpperRight, LowerRight)) ends.right = xOnHorizontal(from, to);
  if (between(before, now, LowerRight, LowerLeft)) ends.bottom = yOnVertical(from, to);
  if (between(before, now, LowerLeft, UpperLeft)) ends.left = xOnHorizontal(from, to);
}

Shape moved(Shape shape, double dx, double dy) {
  for (QPointF& point : shape) point += QPointF(dx, dy);
  return shape;
}

// Sizes become multiples of 0.5, which a double holds exactly: 52.3 becomes 52.5. The comparison
// with == in scaledTowards relies on this.
double toHalf(double value) { return std::round(value * 2) / 2; }

/// One search of the end points, and the shape moved onto them.
MeasuredShape centredOnEnds(Shape shape, double& slideX, double& slideY) {
  shape = startingInFirstQuarter(std::move(shape));
  const EndPoints ends = endPoints(shape);
  slideX = 50 - (ends.right + ends.left) / 2;
  slideY = 50 - (ends.top + ends.bottom) / 2;
  // The returned end points are those before this slide. The size is not affected, since moving
  // keeps distances.
  return {moved(std::move(shape), slideX, slideY), ends, toHalf((ends.right - ends.left) * areaWidthMm / 100),
          toHalf((ends.bottom - ends.top) * areaHeightMm / 100)};
}

}  // namespace

Shape startingInFirstQuarter(Shape shape) {
  const auto first = std::ranges::find_if(shape, [](const QPointF& p) { return ownQuarter(p) == Quarter::UpperLeft; });
  // Rotating keeps the order of the ring; without a point in the upper left quarter the shape
  // stays as it is.
  if (first != shape.end()) std::ranges::rotate(shape, first);
  return shape;
}

Shape mirrored(Shape shape) {
  for (QPointF& point : shape) point.setX(100 - point.x());
  return shape;
}

Shape centred(Shape shape) {
  // The smallest and largest value of an empty range are undefined, so an empty shape leaves here.
  if (shape.empty()) return shape;
  const auto [left, right] = std::ranges::minmax(shape | std::views::transform(&QPointF::x));
  const auto [top, bottom] = std::ranges::minmax(shape | std::views::transform(&QPointF::y));
  return moved(std::move(shape), 50 - (left + right) / 2, 50 - (top + bottom) / 2);
}

EndPoints endPoints(const Shape& shape) {
  EndPoints ends;
  if (shape.size() < 2) return ends;
  Quarter before = Quarter::None;
  std::vector<Quarter> quarters;
  for (const QPointF& point : shape) {
    const Quarter own = ownQuarter(point);
    // For (40, 10), (50, 12), (60, 15) the middle point inherits the upper left quarter. The
    // crossing is then noted on the next segment, with its start's height 12.
    quarters.push_back(own == Quarter::None ? before : own);
    if (quarters.size() > 1) noteCrossing(ends, before, quarters.back(), shape[quarters.size() - 2], point);
    before = quarters.back();
  }
  // The segment that closes the outline counts like every other one.
  noteCrossing(ends, quarters.back(), quarters.front(), shape.back(), shape.front());
  return ends;
}

MeasuredShape completed(Shape shape) {
  double slideX = 0, slideY = 0;
  MeasuredShape result = centredOnEnds(centred(std::move(shape)), slideX, slideY);
  // Slides of up to 0.03 units count as centred; the limit of ten passes ends the loop for
  // outlines that do not settle.
  for (int pass = 0; pass < 10 && (std::abs(slideX) > 0.03 || std::abs(slideY) > 0.03); ++pass) {
    result = centredOnEnds(std::move(result.shape), slideX, slideY);
  }
  return result;
}

Shape scaledOnce(Shape shape, double width, double height, double fromWidth, double fromHeight) {
  // The difference is added as a percentage, which does not reach the target at once. From 40 to
  // 44 it gives 5 percent, hence only 42, and the next pass works on the remaining 2.
  const double across = (width - fromWidth) * 1.25;
  const double down = (height - fromHeight) * (100.0 / 60);
  for (QPointF& point : shape) point = {point.x() * (100 + across) / 100, point.y() * (100 + down) / 100};
  return centred(std::move(shape));
}

MeasuredShape scaledTowards(const MeasuredShape& measured, double width, double height) {
  if (measured.shape.size() < 5) return measured;
  MeasuredShape now = measured;
  // A target that is not a multiple of 0.5 can never equal the rounded size, so all 21 passes run.
  for (int pass = 0; pass < 21; ++pass) {
    now = completed(scaledOnce(std::move(now.shape), width, height, now.width, now.height));
    if (now.width == width && now.height == height) break;
  }
  return now;
}

Shape boxShape(double width, double height) {
  // A box of 40 by 30 becomes 50 units each way, with corners at 25 and 75.
  const double halfX = width / 0.8 / 2, halfY = height / 0.6 / 2;
  return {{50 - halfX, 50 - halfY}, {50 + halfX, 50 - halfY}, {50 + halfX, 50 + halfY}, {50 - halfX, 50 + halfY}};
}

Shape ovalShape(double width, double height, double areaWidth, double areaHeight) {
  const double a = 250 * width / areaWidth - 0.2, b = 250 * height / areaHeight - 0.4;
  Shape shape;
  for (int k = 1; k <= 30; ++k) {
    // Thirty points, 12 degrees apart, run anticlockwise on the screen from just left of the top;
    // the mirroring at the end makes them run clockwise.
    const double theta = 12.0 * k * std::numbers::pi / 180;
    shape.emplace_back(50 - a * std::sin(theta), 50 - b * std::cos(theta));
  }
  return mirrored(startingInFirstQuarter(std::move(shape)));
}

Shape fromMillimetres(const Shape& points) {
  Shape shape;
  for (const QPointF& point : points) {
    // The origin of the millimetre points becomes the centre (50, 50), and each axis is scaled by
    // its own side of the area.
    shape.emplace_back(50 + point.x() * 100 / areaWidthMm, 50 + point.y() * 100 / areaHeightMm);
  }
  return shape;
}

}  // namespace optics
