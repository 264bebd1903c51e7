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

/// A lens as the side pictures show it: plain, or marked as the right or the left one, upright or turned by half a
/// turn.
enum class SidePicture { Plain, Right, Left, RightTilted, LeftTilted };
/// The pictures of the first and the second place for the lens that a trace shows.
std::pair<SidePicture, SidePicture> sidePictures(Side side, bool tilted);
/// One lens into its place, under that name.
void drawSidePicture(Canvas& canvas, const QString& name, const QRectF& place, SidePicture picture);

}  // namespace optics
