#pragma once

#include <QRectF>
#include <QString>

#include "core/decimal.h"
#include "data/tables/orders/side.h"

// Millimetres on the centration drawing. The pair is drawn as one faces the wearer: the right lens on the left.

namespace optics {

/// Pixels per millimetre, across and down.
struct DrawingScale {
  double x = 0, y = 0;
  bool operator==(const DrawingScale&) const = default;
};

/// The scale of a calibrated photo: points 1 and 2 lie `distance` millimetres apart. None when they cannot tell one.
std::optional<double> photoScale(double x1, double x2, double distance);
/// The fixed scale used without a calibrated photo, for a height correction of the screen in pixels.
DrawingScale fixedScale(double heightCorrection);
/// A correction outside −100 to 100 pixels counts as 0.
double screenCorrection(Decimal stored);

/// How a measured value is shown: one decimal in four characters, else whole, else "****" with the value 0.
struct MeasuredValue {
  QString text;
  Decimal value;
};
MeasuredValue measuredValue(double millimetres);

/// The decentration choices "0", "5", "10" and "andere" (1 to 4) move the lens by half of this, temporally.
double decentrationShift(int choice, double other);

/// The pair's boxes on the drawing, from the middle between them.
struct PairBoxes {
  double middle = 0, top = 0;
  DrawingScale scale;
  double width = 0, height = 0, bridge = 0;

  QRectF box(Side side) const;
  double bottom() const { return top + height * scale.y; }
  /// Where a lens's fitting point stands for a monocular PD and a fitting height.
  QPointF fittingPoint(Side side, double pd, double fittingHeight) const;
  /// The PD and fitting height of a point, as a dragged circle gives them.
  double pdAt(Side side, QPointF point) const;
  double heightAt(QPointF point) const;
  /// A circle of that many millimetres across about a point.
  QRectF circle(QPointF centre, double diameter) const;
  /// The lens outline: diameter across, elliptic height down, shifted down by `offset` and temporally by half of
  /// `shift`.
  QRectF lensOutline(Side side, QPointF cross, double diameter, double elliptic, double offset, double shift) const;
  /// The middle of the near zone: below the cross by the progression length, nasally by the inset.
  QPointF nearPoint(Side side, QPointF cross, double length, double inset) const;
  /// The cross for a near zone whose middle is there.
  QPointF crossForNear(Side side, QPointF near, double length, double inset) const;
};

}  // namespace optics
