#pragma once

#include <QPointF>
#include <vector>

#include "data/tables/orders/side.h"

// The outline of a bifocal lens's near segment below its centration point.

namespace optics {

enum class SegmentKind { Curved = 1, Flat, Round, Executive };

/// Dots in millimetres from the centration point, x to the right of the screen, y downwards: the lower arc, then the
/// top. The right lens stands on the left of the screen.
struct NearSegment {
  std::vector<QPointF> lower, top;
};
NearSegment nearSegment(SegmentKind kind, double width, Side side);

}  // namespace optics
