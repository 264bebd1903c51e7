/*
 * Builds a near segment as two rows of dots around a middle below the centration point. A round
 * segment is a full circle split into halves; the other kinds share a lower arc, closed by a
 * shallow arc or, for Flat, a straight line. Since y grows downwards, angles from 0 to 180 degrees
 * lie below the middle.
 */
#include "optics/centration/rules/near_segment.h"

#include <cmath>
#include <numbers>

namespace optics {
namespace {

constexpr double degrees = std::numbers::pi / 180;
constexpr double topRadius = 60;

QPointF onCircle(QPointF middle, double radius, double angle) {
  return middle + QPointF(std::cos(angle * degrees) * radius, std::sin(angle * degrees) * radius);
}

/// Towards the right of the screen: towards the nose of the right lens.
double shiftOf(SegmentKind kind, Side side) {
  // Executive is the only kind moved away from the nose.
  const double rightLens = kind == SegmentKind::Round ? 4 : kind == SegmentKind::Executive ? -2 : 2.5;
  return side == Side::Right ? rightLens : -rightLens;
}

NearSegment round(double width, double shift) {
  // The circle's highest point lies 1 mm below the centration point, whatever the width.
  const QPointF middle(shift, 1 + width / 2);
  NearSegment segment;
  for (int k = 1; k <= 90; ++k) {
    segment.lower.push_back(onCircle(middle, width / 2, 2 * k - 1));
    segment.top.push_back(onCircle(middle, width / 2, 179 + 2 * k));
  }
  return segment;
}

}  // namespace

NearSegment nearSegment(SegmentKind kind, double width, Side side) {
  const double shift = shiftOf(kind, side);
  if (kind == SegmentKind::Round) return round(width, shift);
  const QPointF middle(shift, 9);
  NearSegment segment;
  // The 89 dots run from -16 to 195.2 degrees, so both ends rise above the middle.
  for (int k = 1; k <= 89; ++k) segment.lower.push_back(onCircle(middle, width / 2, -16 + 2.4 * (k - 1)));
  const QPointF start = segment.lower.front(), end = segment.lower.back();
  const double alpha = std::atan((start.x() - end.x()) / 2 / topRadius) / degrees;
  // This radius makes the top arc pass through the height of `start` at 90 - alpha, because radius
  // * cos(alpha) is again topRadius.
  const double radius = topRadius / std::cos(alpha * degrees);
  const QPointF topMiddle(middle.x(), start.y() + topRadius);
  const double step = std::max(2 * alpha / 90, 0.5);
  int angles = 0;
  for (double angle = 90 - alpha; angle <= 90 + alpha + 1; angle += step) ++angles;
  // The last angle reaches past the end of the arc, so its dot is left out.
  for (int k = 0; k < std::min(angles - 1, 90); ++k) {
    const double angle = (90 - alpha + k * step) * degrees;
    const double y = kind == SegmentKind::Flat ? start.y() : topMiddle.y() - radius * std::sin(angle);
    segment.top.emplace_back(topMiddle.x() + radius * std::cos(angle), y);
  }
  return segment;
}

}  // namespace optics
