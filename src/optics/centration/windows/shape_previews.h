#pragma once

#include "optics/centration/rules/shape_text.h"
#include "optics/centration/windows/canvas.h"

namespace optics {

/// A row of slots on a canvas, each showing one stored shape in its 80 × 60 mm area, with the shape mirrored beside it
/// where the slot shows a pair.
class ShapePreviews {
 public:
  ShapePreviews(Canvas& canvas, int slots, QSizeF slot, bool pairs, Qt::Orientation direction);

  void show(int slot, const Shape& shape);
  void highlight(int slot, const QColor& chosen, const QColor& others);
  /// The slot at a point of the canvas, from 1; 0 for none.
  int slotAt(QPointF point) const;

 private:
  QRectF place(int slot, bool mirror) const;

  Canvas& canvas_;
  int slots_;
  QSizeF slot_;
  bool pairs_;
  Qt::Orientation direction_;
};

}  // namespace optics
