/*
 * Draws shapes into numbered slots of a canvas and tells which slot a point falls in. The
 * constructor creates the marks, and the later calls look them up by the same generated names.
 * Drawing and hit testing share place, so a press always matches what is seen.
 */
#include "optics/centration/windows/shape_previews.h"

#include "optics/centration/windows/frame_pictures.h"

namespace optics {
namespace {

// Slot 3 gives "Shape3", and "Shape33" for its mirror image.
QString slotName(int slot, bool mirror) {
  return QString("Shape%1%2").arg(slot).arg(mirror ? QString::number(slot) : "");
}

}  // namespace

ShapePreviews::ShapePreviews(Canvas& canvas, int slots, QSizeF slot, bool pairs, Qt::Orientation direction)
    : canvas_(canvas), slots_(slots), slot_(slot), pairs_(pairs), direction_(direction) {
  for (int k = 1; k <= slots_; ++k) {
    for (const bool mirror : {false, true}) {
      if (mirror && !pairs_) continue;
      Canvas::Mark& frame = canvas_.mark(slotName(k, mirror) + "frame", Canvas::Kind::Box);
      frame.rect = place(k, mirror);
      frame.pen = QPen(QColor(200, 210, 220));
      canvas_.mark(slotName(k, mirror), Canvas::Kind::Outline).pen = QPen(QColor(40, 40, 90), 1.5);
    }
  }
}

// For slots of 96 × 84 stacked vertically, the mirror image of slot 2 starts at (102, 90); the
// inset of 2 on each side leaves 92 × 80 from (104, 92).
QRectF ShapePreviews::place(int slot, bool mirror) const {
  const double step = direction_ == Qt::Horizontal ? slot_.width() + 6 : slot_.height() + 6;
  const QPointF corner = direction_ == Qt::Horizontal ? QPointF((slot - 1) * step, 0) : QPointF(0, (slot - 1) * step);
  return QRectF(corner + QPointF(mirror ? slot_.width() + 6 : 0, 0), slot_).adjusted(2, 2, -2, -2);
}

// Needs a slot from 1 to slots_, for which the constructor made marks. Fewer than two points clear
// the outline.
void ShapePreviews::show(int slot, const Shape& shape) {
  const QPolygonF points(shape.begin(), shape.end());
  for (const bool mirror : {false, true}) {
    if (mirror && !pairs_) continue;
    canvas_.find(slotName(slot, mirror))->points =
        shape.size() > 1 ? placed(points, place(slot, mirror), mirror) : QPolygonF();
  }
  canvas_.redraw();
}

// Slot 0 matches no mark, so all get the colour of the others.
void ShapePreviews::highlight(int slot, const QColor& chosen, const QColor& others) {
  for (int k = 1; k <= slots_; ++k) {
    for (const bool mirror : {false, true}) {
      if (mirror && !pairs_) continue;
      canvas_.find(slotName(k, mirror))->fill = k == slot ? chosen : others;
    }
  }
  canvas_.redraw();
}

int ShapePreviews::slotAt(QPointF point) const {
  for (int k = 1; k <= slots_; ++k) {
    if (place(k, false).contains(point) || (pairs_ && place(k, true).contains(point))) return k;
  }
  return 0;
}

}  // namespace optics
