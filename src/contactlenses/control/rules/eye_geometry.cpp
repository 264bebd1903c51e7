/*
 * Holds the geometry of the eye drawing, where a circle can be moved, sized and turned by handles,
 * and the text rules for its memos. placeHandles turns an axis and quadrant into handle positions
 * and lines, and axisFromPointer goes the opposite way from a dragged pointer. Quadrants count
 * from upper left (1) over lower left (2) and lower right (3) to upper right (4), with y growing
 * downwards. The functions keep no state between calls.
 */
#include "contactlenses/control/rules/eye_geometry.h"

#include <QRegularExpression>
#include <cmath>
#include <numbers>

#include "core/text.h"

namespace contactlenses {
namespace {

constexpr double canvasTop = 6;
constexpr double canvasWidth = 332;
constexpr double canvasHeight = 249;
constexpr double rightCanvasLeft = 94;
constexpr double leftCanvasLeft = 5;
/// How far the axis handle stands outside the circle, and the half size of its picture.
constexpr double handleDistance = 22;
constexpr double handleHalf = 6;

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

}  // namespace

QRectF eyeCanvas(Side side) {
  return {side == Side::Right ? rightCanvasLeft : leftCanvasLeft, canvasTop, canvasWidth, canvasHeight};
}

QPointF defaultEyeCentre(Side side) { return side == Side::Right ? QPointF(260, 129) : QPointF(172, 129); }

// Distances from the canvas middle change sign: the middles lie at 260 and 171, so a right centre
// at x = 270 gives 161 on the left. The height stays.
QPointF mirroredCentre(QPointF rightCentre) {
  const double rightMiddle = eyeCanvas(Side::Right).center().x();
  const double leftMiddle = eyeCanvas(Side::Left).center().x();
  return {leftMiddle + (rightMiddle - rightCentre.x()), rightCentre.y()};
}

// Just the two upper quadrants are used: 45 gives 1, 120 gives 4. Exactly 90, and anything outside
// 90 to 180, gives 1.
int quadrantOfAxis(double axis) { return axis > 90 && axis <= 180 ? 4 : 1; }

// The angle is measured from the vertical for the handle and from the horizontal for the axis
// line, so the handle sits at the end of the perpendicular. For a circle 100 wide at axis 30, h is
// 72, g 36 and k about 62.4: in quadrant 1 the handle's middle lies 36 left of and 62.4 above the
// centre.
EyeHandles placeHandles(const QRectF& circle, double axis, int quadrant) {
  const double h = circle.height() / 2 + handleDistance;
  const double g = h * std::sin(radians(axis));
  // Near 90 degrees rounding could push the difference just below zero, and the root would not be
  // a number.
  const double k = std::sqrt(std::max(0.0, h * h - g * g));
  const double cx = circle.left() + circle.width() / 2;
  const double cy = circle.top() + circle.height() / 2;
  const bool upper = quadrant == 1 || quadrant == 4;
  const bool leftSide = quadrant == 1 || quadrant == 2;
  EyeHandles handles;
  handles.axisHandle = {cx - handleHalf + (leftSide ? -g : g), cy - handleHalf + (upper ? -k : k)};
  handles.sizeHandle = {circle.left() + circle.width() + 14, cy - 7};
  const QRectF axisBox(cx - k, cy - g, 2 * k, 2 * g);
  const QRectF crossBox(cx - g, cy - k, 2 * g, 2 * k);
  const bool rising = quadrant == 1 || quadrant == 3;
  handles.axisLine =
      rising ? QLineF(axisBox.bottomLeft(), axisBox.topRight()) : QLineF(axisBox.topLeft(), axisBox.bottomRight());
  handles.perpendicular =
      rising ? QLineF(crossBox.topLeft(), crossBox.bottomRight()) : QLineF(crossBox.bottomLeft(), crossBox.topRight());
  return handles;
}

// Undoes placeHandles: a pointer 36 left and 62.4 above gives axis 30 in quadrant 1. Upper right
// and lower left take 180 minus the angle. A pointer exactly above the centre counts as right,
// giving 180 in quadrant 4.
AxisChoice axisFromPointer(QPointF centre, QPointF pointer) {
  const double dx = pointer.x() - centre.x();
  const double dy = pointer.y() - centre.y();
  const double alpha = std::atan2(std::abs(dx), std::abs(dy)) * 180 / std::numbers::pi;
  const auto whole = [](double degrees) { return int(std::lround(degrees)); };
  if (dx < 0) return dy < 0 ? AxisChoice{whole(alpha), 1} : AxisChoice{whole(180 - alpha), 2};
  return dy < 0 ? AxisChoice{whole(180 - alpha), 4} : AxisChoice{whole(alpha), 3};
}

std::optional<double> draggedDiameter(double widthAtPress, double dx, double scale) {
  // The circle grows on both sides of its centre, so the drag counts twice: 100 pixels wide,
  // dragged by 10 at scale 10, makes 12 mm. Results up to 0.9 or from 16.1 are refused.
  const double millimetres = (widthAtPress + 2 * dx) / scale;
  if (millimetres <= 0.9 || millimetres >= 16.1) return std::nullopt;
  return millimetres;
}

QRectF keptInside(QRectF circle, const QRectF& canvas, bool allEdges) {
  if (allEdges) {
    if (circle.right() > canvas.right()) circle.moveRight(canvas.right());
    if (circle.bottom() > canvas.bottom()) circle.moveBottom(canvas.bottom());
  }
  // Top and left come last, so they win when the circle is larger than the canvas. Without
  // allEdges it may overhang on the right and at the bottom.
  if (circle.top() < canvas.top()) circle.moveTop(canvas.top());
  if (circle.left() < canvas.left()) circle.moveLeft(canvas.left());
  return circle;
}

QRectF circleAround(QPointF centre, double diameter) {
  return {centre.x() - diameter / 2, centre.y() - diameter / 2, diameter, diameter};
}

// Modes 0, 1, 2 and 6 put the new part before the old text, 3 to 5 append it and return true with
// it. Any other mode returns the text unchanged. Old text already carries its line break in
// `before`, so an empty memo gets no stray one.
StampedMemo stampedMemo(const QString& old, int mode, const QDateTime& now) {
  const QString date = now.toString("dd.MM.yyyy");
  const QString time = now.toString("HH:mm:ss");
  const QString br = "\r";
  const QString before = old.isEmpty() ? QString() : old + br;
  switch (mode) {
    case 0: return {date + " " + time + br + br + before, false};
    case 1: return {date + br + br + before, false};
    case 2: return {br + br + before, false};
    case 3: return {before + date + " " + time + br, true};
    case 4: return {before + date + br, true};
    case 5: return {before + br, true};
    case 6: return {date + " " + br + before, false};
    default: return {old, false};
  }
}

// A memo holding nothing but date stamps and blank lines prints as empty. As soon as one line has
// other text, the stamps are printed too.
QString printedRemark(const QString& memo) {
  static const QRegularExpression stamp(R"(^\d\d\.\d\d\.\d{4}( \d\d:\d\d:\d\d)?$)");
  const QStringList lines = withUnixLineBreaks(memo).split('\n');
  const bool onlyStamps = std::ranges::all_of(
      lines, [](const QString& line) { return line.trimmed().isEmpty() || stamp.match(line.trimmed()).hasMatch(); });
  if (onlyStamps) return {};
  // The date button leaves an empty line below its stamp, which a printout does not need.
  QStringList filled = lines;
  filled.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
  return filled.join('\n');
}

}  // namespace contactlenses
