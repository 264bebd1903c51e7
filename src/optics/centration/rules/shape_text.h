#pragma once

#include <QPointF>
#include <QString>
#include <vector>

// The text in which a frame shape is stored: a count of four digits, then x and y of every point times 10000 in ten
// digits each. Coordinates are percent of the drawing area, which stands for 80 × 60 mm, y growing downwards.

namespace optics {

/// The outline of a lens, closed from the last point back to the first.
using Shape = std::vector<QPointF>;

enum class ShapeKind { SelfMade, TracerFile, PointList };

/// Told by the first line: "MADE-SELF", "REQ=FIL" or anything else. A text without a line break is a point list.
ShapeKind shapeKind(const QString& text);
/// The points of a point-list text, with a "MADE-SELF" line taken out; empty for a count of 0 or no count.
Shape readPointList(QString text);
/// Negative coordinates, which the text cannot hold, are stored as 0.
QString pointListText(const Shape& shape);
/// The radius of every point about the middle, in hundredths of a millimetre, for a lens of that width and height.
QString radiusList(const Shape& shape, double width, double height);

}  // namespace optics
