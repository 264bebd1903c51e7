#pragma once

#include <QDateTime>
#include <QLineF>
#include <QRectF>
#include <optional>

#include "data/tables/orders/side.h"

// Where the parts of the drawn eye of a control stand. Positions are pixels on the eye's page, sizes millimetres times
// the scale in pixels per millimetre.

namespace contactlenses {

/// The frame in which an eye is drawn: the lid aperture picture's place on the page.
QRectF eyeCanvas(Side side);
/// The centre of an eye that has none stored yet.
QPointF defaultEyeCentre(Side side);
/// The left eye's centre as the mirror image of the right eye's, at the same height.
QPointF mirroredCentre(QPointF rightCentre);

/// The kinds of lens that a control records for an eye.
enum class LensKind { None = 1, Hard = 2, Soft = 3, Special = 4 };

/// Which side of the centre the axis handle lies on, 1 to 4.
int quadrantOfAxis(double axis);

/// The handles and the axis cross around the element circle.
struct EyeHandles {
  QPointF axisHandle;  // top-left corner of the handle's picture
  QPointF sizeHandle;
  QLineF axisLine;
  QLineF perpendicular;
};
EyeHandles placeHandles(const QRectF& circle, double axis, int quadrant);

/// The axis and quadrant that a drag of the axis handle to this pointer gives.
struct AxisChoice {
  int axis;
  int quadrant;
};
AxisChoice axisFromPointer(QPointF centre, QPointF pointer);

/// The diameter in millimetres that a size-handle drag by `dx` pixels gives, or nothing outside 0.9 to 16.1.
std::optional<double> draggedDiameter(double widthAtPress, double dx, double scale);

/// The circle kept within the canvas: on a graphic page at all edges, on a picture page only at the top and left.
QRectF keptInside(QRectF circle, const QRectF& canvas, bool allEdges);

/// A square of that diameter around the centre.
QRectF circleAround(QPointF centre, double diameter);

/// The memo after the date button, by the setting MemoDirection; where the cursor then goes.
struct StampedMemo {
  QString text;
  bool cursorAtEnd;
};
StampedMemo stampedMemo(const QString& old, int mode, const QDateTime& now);
/// The memo as a printout gives it, without empty lines: nothing when it holds no more than the stamps of the date
/// button.
QString printedRemark(const QString& memo);

}  // namespace contactlenses
