/*
 * Converts traced radii into millimetre measures and into points in percent of the box, and those
 * into pixels. `tracerOutline` comes first; its box size, times `tracerScale`, is what
 * `placeBoxes` expects, and `outlineIn` then fits the points into a placed box. No state is kept
 * between the calls.
 */
#include "devices/tracers/rules/tracer_outline.h"

#include <QtMath>
#include <algorithm>

namespace devices {

double radiusAt(const TraceRecord& lens, double degrees) {
  const auto count = qsizetype(lens.radii.size());
  if (count == 0) return 0;
  // Radius i lies at i × 360 / n degrees, so the last one at 360 degrees, which is also 0.
  const double place = degrees * double(count) / 360;
  const auto below = qsizetype(std::floor(place));
  const double share = place - double(below);
  // Radii count from 1 here and the index wraps: of six radii, 30 degrees gives place 0.5, halfway
  // between the last and the first one.
  const auto radius = [&](qsizetype index) { return lens.radii[std::size_t(((index - 1) % count + count) % count)]; };
  return share == 0 ? radius(below) : radius(below) * (1 - share) + radius(below + 1) * share;
}

TracerOutline tracerOutline(const TraceRecord& lens, bool mirrored) {
  TracerOutline outline;
  const std::size_t count = lens.radii.size();
  std::vector<QPointF> traced(count);
  // Starting at 0 keeps the trace centre inside the box.
  double left = 0, right = 0, top = 0, bottom = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double angle = qDegreesToRadians(double(i + 1) * 360 / double(count));
    const double r = lens.radii[i] / 100;
    // With y downwards, the minus signs put 90 degrees at the top, 180 at the right and 360 at the
    // left.
    traced[i] = QPointF(-r * std::cos(angle), -r * std::sin(angle));
    left = std::min(left, traced[i].x()), right = std::max(right, traced[i].x());
    top = std::min(top, traced[i].y()), bottom = std::max(bottom, traced[i].y());
  }
  outline.boxWidth = right - left;
  outline.boxHeight = bottom - top;
  outline.at180 = radiusAt(lens, 180) / 100;
  outline.at360 = radiusAt(lens, 360) / 100;
  outline.frameWidth = outline.at180 + outline.at360;
  outline.frameHeight = (radiusAt(lens, 90) + radiusAt(lens, 270)) / 100;
  // Each half is scaled by the larger side, so that the outline fills the box from its trace centre.
  const double mirror = mirrored ? -1 : 1;
  outline.points.reserve(count);
  for (const QPointF& point : traced) {
    // An extent of 0, as with radii of 0, puts the points at 50 instead of dividing by zero.
    outline.points.emplace_back(right > 0 ? 50 + 50 * mirror * point.x() / right : 50,
                                bottom > 0 ? 50 + 50 * point.y() / bottom : 50);
  }
  return outline;
}

TracerBoxes placeBoxes(QPointF centre, double dbl, QSizeF left, QSizeF right) {
  const double half = dbl * tracerScale / 2;
  return {QRectF(QPointF(centre.x() - half - left.width(), centre.y() - left.height() / 2), left),
          QRectF(QPointF(centre.x() + half, centre.y() - right.height() / 2), right)};
}

std::vector<QPointF> outlineIn(const TracerOutline& outline, const QRectF& box) {
  std::vector<QPointF> points;
  points.reserve(outline.points.size());
  for (const QPointF& point : outline.points) {
    points.emplace_back(box.left() + point.x() / 100 * box.width(), box.top() + point.y() / 100 * box.height());
  }
  return points;
}

// Only the distance is rounded: 50 and 17.456 give 67.46.
double framePd(double boxWidth, double dbl) { return boxWidth + std::round(dbl * 100) / 100; }

}  // namespace devices
