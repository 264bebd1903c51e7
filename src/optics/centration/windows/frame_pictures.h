#pragma once

#include "data/tables/orders/side.h"
#include "optics/centration/windows/canvas.h"

// The drawings of the shape windows: the frame sketch, the eight standard frame shapes and the side pictures.

namespace optics {

/// One of the eight standard shapes, 1 to 8, as an outline in percent of its box.
QPolygonF standardShape(int number);
/// An outline in percent placed into a rectangle, mirrored for the left lens.
QPolygonF placed(const QPolygonF& percent, const QRectF& box, bool mirror = false);
/// The front of a frame with its two lenses into the canvas, marked "R" and "L", with the lens named by `side`
/// highlighted when there is one.
void drawFrameSketch(Canvas& canvas, const QString& prefix, const QRectF& area, std::optional<Side> side = {});

}  // namespace optics
