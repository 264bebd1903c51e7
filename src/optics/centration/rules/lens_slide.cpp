/*
 * Converts between millimetres on the lenses and pixels on the drawing, with a separate scale for
 * each direction. Heights are measured upwards from the lower edge of the boxes, while y on the
 * screen grows downwards. The sign from `nasal` lets one formula serve both lenses. pdAt and
 * heightAt undo fittingPoint, and crossForNear undoes nearPoint, so a change to one needs the
 * matching change in its inverse.
 */
#include "optics/centration/rules/lens_slide.h"

#include <cmath>

namespace optics {
namespace {

/// +1 towards the right of the screen, which is nasal for the right lens.
double nasal(Side side) { return side == Side::Right ? 1 : -1; }

}  // namespace

std::optional<double> photoScale(double x1, double x2, double distance) {
  // Equal x values would give a scale of 0, by which pdAt could not divide.
  if (distance <= 0 || x1 == x2) return {};
  return std::abs(x2 - x1) / distance;
}

DrawingScale fixedScale(double heightCorrection) { return {396.0 / 70, (314 + heightCorrection) / 60}; }

double screenCorrection(Decimal stored) {
  const double value = stored.toDouble();
  return value < -100 || value > 100 ? 0 : value;
}

MeasuredValue measuredValue(double millimetres) {
  const Decimal tenths = Decimal::fromDouble(millimetres).rounded(1);
  QString text = tenths.toString(1);
  // The sign and the point count as characters: -12.3 has five and is shown as "-12", while 12345
  // does not fit even as a whole number.
  if (text.size() > 4) text = tenths.rounded(0).toString(0);
  if (text.size() > 4) return {"****", 0};
  // The value is read back from the text, so it carries the same rounding as what is shown.
  return {text, Decimal::parse(text).value_or(0)};
}

double decentrationShift(int choice, double other) {
  switch (choice) {
    case 2: return 2.5;
    case 3: return 5;
    case 4: return other;
    default: return 0;
  }
}

QRectF PairBoxes::box(Side side) const {
  const double half = bridge * scale.x / 2, across = width * scale.x;
  // With middle 400, scale 5, bridge 18 and width 52, the right box spans 95 to 355 and the left
  // one starts at 445.
  const double left = side == Side::Right ? middle - half - across : middle + half;
  return {left, top, across, height * scale.y};
}

QPointF PairBoxes::fittingPoint(Side side, double pd, double fittingHeight) const {
  return {middle - nasal(side) * pd * scale.x, bottom() - fittingHeight * scale.y};
}

double PairBoxes::pdAt(Side side, QPointF point) const { return nasal(side) * (middle - point.x()) / scale.x; }

double PairBoxes::heightAt(QPointF point) const { return (bottom() - point.y()) / scale.y; }

QRectF PairBoxes::circle(QPointF centre, double diameter) const {
  const QSizeF size(diameter * scale.x, diameter * scale.y);
  return {centre - QPointF(size.width() / 2, size.height() / 2), size};
}

QRectF PairBoxes::lensOutline(Side side, QPointF cross, double diameter, double elliptic, double offset,
                              double shift) const {
  // Half the shift is applied against the nasal direction: a shift of 5 at scale 5 moves the right
  // lens 12.5 pixels to the left.
  const QPointF centre = cross + QPointF(-nasal(side) * shift / 2 * scale.x, offset * scale.y);
  const QSizeF size(diameter * scale.x, elliptic * scale.y);
  return {centre - QPointF(size.width() / 2, size.height() / 2), size};
}

QPointF PairBoxes::nearPoint(Side side, QPointF cross, double length, double inset) const {
  return cross + QPointF(nasal(side) * inset * scale.x, length * scale.y);
}

QPointF PairBoxes::crossForNear(Side side, QPointF near, double length, double inset) const {
  return near - QPointF(nasal(side) * inset * scale.x, length * scale.y);
}

}  // namespace optics
