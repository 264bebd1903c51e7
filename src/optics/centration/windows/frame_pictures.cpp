/*
 * Computes lens outlines in percent of a box and draws them as named marks on a canvas.
 * superEllipse() yields the base curve, standardShape() varies it by number, and placed() scales
 * the result into a rectangle and mirrors it for the left lens. The frame sketch and the side
 * pictures both take shape 4 through this path. In percent, y grows downwards, as on the canvas.
 */
#include "optics/centration/windows/frame_pictures.h"

#include <cmath>
#include <numbers>

#include "frame/theme.h"

namespace optics {
namespace {

// 48 points at steps of 7.5 degrees, with x from 2 to 98 and y from 5 to 95 before squeeze and
// lift. A power of 2 gives a round curve, and higher powers push it towards the corners.
QPolygonF superEllipse(double power, double squeezeTop = 0, double lift = 0) {
  QPolygonF points;
  for (int k = 0; k < 48; ++k) {
    const double angle = 2 * std::numbers::pi * k / 48;
    const double c = std::cos(angle), s = std::sin(angle);
    // The power is taken of the absolute value, as a negative base with a fractional exponent
    // gives no number; copysign puts the point back into its quadrant.
    const double x = std::copysign(std::pow(std::abs(c), 2 / power), c);
    double y = std::copysign(std::pow(std::abs(s), 2 / power), s);
    // Flattens the upper half, most in the middle and not at all at the sides. With 0.25 the top
    // point goes from y = -1 to -0.75, in percent from 5 to 16.25.
    if (y < 0) y *= 1 - squeezeTop * (1 - std::abs(x));
    // The lift tilts the upper half only: with 12 the right end rises by up to 12 and the left end
    // sinks by as much.
    points << QPointF(50 + 48 * x, 50 + 45 * y - lift * x * (y > 0 ? 0 : 1));
  }
  return points;
}

}  // namespace

QPolygonF standardShape(int number) {
  switch (number) {
    case 1: return superEllipse(8);  // rectangle
    case 2: return superEllipse(2);  // round
    case 3: return superEllipse(2.6, 0, 0).translated(0, 0);  // oval
    case 4: return superEllipse(3, 0.25);  // panto
    case 5: return superEllipse(4, 0, 12);  // butterfly
    case 6: {  // drop
      QPolygonF drop = superEllipse(2.4);
      for (QPointF& point : drop) {
        // Only the lower half shrinks, and more towards the left: at x = 50 the factor is 0.8, so
        // y = 95 becomes 86.
        if (point.y() > 50) point.setY(50 + (point.y() - 50) * (0.6 + 0.4 * point.x() / 100));
      }
      return drop;
    }
    case 7: {  // half-rim: flat top
      QPolygonF half = superEllipse(3);
      for (QPointF& point : half) point.setY(std::max(point.y(), 22.0));
      return half;
    }
    // Takes 8 and also any number outside 1 to 7, so a caller always gets an outline.
    default: {  // flat
      QPolygonF flat = superEllipse(6);
      for (QPointF& point : flat) point.setY(50 + (point.y() - 50) * 0.6);
      return flat;
    }
  }
}

// Mirroring happens in percent, before scaling: x = 30 becomes 70, which in a box from 10 with
// width 200 lands at 150.
QPolygonF placed(const QPolygonF& percent, const QRectF& box, bool mirror) {
  QPolygonF points;
  for (const QPointF& point : percent) {
    const double x = mirror ? 100 - point.x() : point.x();
    points << QPointF(box.left() + x * box.width() / 100, box.top() + point.y() * box.height() / 100);
  }
  return points;
}

void drawFrameSketch(Canvas& canvas, const QString& prefix, const QRectF& area, std::optional<Side> side) {
  // Two lenses and the bridge take 92 percent of the width; the rest stays free on the right.
  const double lensWidth = area.width() * 0.4, bridge = area.width() * 0.12;
  const QColor line = theme().gnBlue02;
  for (const Side lens : bothSides) {
    // The right lens is seen on the left.
    const double left = lens == Side::Right ? area.left() : area.left() + lensWidth + bridge;
    const QRectF box(left, area.top() + area.height() * 0.2, lensWidth, area.height() * 0.6);
    const QString name = prefix + sideLetter(lens);
    Canvas::Mark& outline = canvas.mark(name, Canvas::Kind::Outline);
    outline.points = placed(standardShape(4), box, lens == Side::Left);
    outline.pen = QPen(line, 2);
    // An empty side equals neither lens, so nothing is highlighted then.
    outline.fill = side == lens ? QColor(255, 200, 120) : QColor(235, 243, 250);
    Canvas::Mark& letter = canvas.mark(name + "text", Canvas::Kind::Text);
    letter.rect = box.adjusted(box.width() / 2 - 5, 0, 0, -box.height() / 2 + 8);
    letter.text = sideLetter(lens);
    letter.pen = QPen(line.darker(130));
  }
  Canvas::Mark& nose = canvas.mark(prefix + "bridge", Canvas::Kind::Line);
  nose.line = QLineF(area.left() + lensWidth, area.top() + area.height() * 0.3, area.left() + lensWidth + bridge,
                     area.top() + area.height() * 0.3);
  nose.pen = QPen(line, 2);
  Canvas::Mark& measure = canvas.mark(prefix + "measure", Canvas::Kind::Line);
  measure.line = QLineF(area.left(), area.bottom() - 2, area.left() + lensWidth, area.bottom() - 2);
  measure.pen = QPen(line, 1, Qt::DashLine);
}

// The lens stands in the place where the front view has it, right lens first, and the other place
// gets the plain picture.
std::pair<SidePicture, SidePicture> sidePictures(Side side, bool tilted) {
  using enum SidePicture;
  if (side == Side::Right) return {Plain, tilted ? RightTilted : Right};
  return {tilted ? LeftTilted : Left, Plain};
}

void drawSidePicture(Canvas& canvas, const QString& name, const QRectF& place, SidePicture picture) {
  using enum SidePicture;
  const bool left = picture == Left || picture == LeftTilted;
  const bool tilted = picture == RightTilted || picture == LeftTilted;
  const QColor line = theme().gnBlue02;
  QPolygonF lens = placed(standardShape(4), place.adjusted(4, 6, -4, -6), left);
  if (tilted) {
    // Half a turn about the middle of the place.
    for (QPointF& point : lens) point = 2 * place.center() - point;
  }
  Canvas::Mark& outline = canvas.mark(name, Canvas::Kind::Outline);
  outline.points = lens;
  outline.pen = QPen(line, 2);
  outline.fill = picture == Plain ? QColor(235, 243, 250) : QColor(255, 200, 120);
  Canvas::Mark& letter = canvas.mark(name + "text", Canvas::Kind::Text);
  letter.rect = QRectF(place.center() - QPointF(5, 8), QSizeF(16, 16));
  letter.text = picture == Plain ? "" : left ? "L" : "R";
  letter.pen = QPen(line.darker(130));
}

}  // namespace optics
