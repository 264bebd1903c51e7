#pragma once

#include "optics/centration/rules/shape_text.h"

// What the shape windows do with an outline in their 80 × 60 mm drawing area: turn, mirror, centre, measure, scale.

namespace optics {

inline constexpr double areaWidthMm = 80;
inline constexpr double areaHeightMm = 60;

/// Rotates the list so that it begins with its first point in the upper left quarter, if it has one.
Shape startingInFirstQuarter(Shape shape);
/// Swaps right and left lens: x becomes 100 − x.
Shape mirrored(Shape shape);
/// Moves the shape so that the middle of its bounding box is the middle of the area.
Shape centred(Shape shape);

/// Where the outline crosses the middle lines, in percent: top and bottom on the vertical, left and right on the
/// horizontal one. A crossing that is not found stays 0.
struct EndPoints {
  double top = 0, right = 0, bottom = 0, left = 0;
  bool operator==(const EndPoints&) const = default;
};
EndPoints endPoints(const Shape& shape);

/// A shape centred on its end points, with its box measured in millimetres to the nearest half.
struct MeasuredShape {
  Shape shape;
  EndPoints ends;
  double width = 0, height = 0;
};
/// Centres the bounding box, then the end points, until they stand still.
MeasuredShape completed(Shape shape);
/// Scales the shape until its measures are those wanted, in at most 21 passes; `measured` are its measures now.
/// Shapes of fewer than five points stay as they are.
MeasuredShape scaledTowards(const MeasuredShape& measured, double width, double height);
/// One pass of that scaling, about the area's top left corner, then centred.
Shape scaledOnce(Shape shape, double width, double height, double fromWidth, double fromHeight);

/// Four corners of a rectangle of that size, centred; generated shapes are neither centred again nor measured.
Shape boxShape(double width, double height);
/// An oval of 30 points, drawn for an area of that many pixels.
Shape ovalShape(double width, double height, double areaWidth, double areaHeight);
/// A shape in millimetres about its middle, placed in the area.
Shape fromMillimetres(const Shape& points);

}  // namespace optics
