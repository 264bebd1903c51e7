#pragma once

#include <QPointF>
#include <QRectF>
#include <vector>

#include "devices/tracers/rules/tracer_link.h"

// The frame's measures from a traced lens, and the outline as the tracer window draws it: 5.25 pixels to the
// millimetre, the two lenses left and right of the drawing's centre with the distance between the lenses between them.

namespace devices {

inline constexpr double tracerScale = 5.25;

/// One traced lens.
struct TracerOutline {
  /// The points in percent of the box, y downwards; the trace centre lies in the middle.
  std::vector<QPointF> points;
  /// Millimetres: the box, and the widths and heights through the trace centre.
  double boxWidth = 0, boxHeight = 0, frameWidth = 0, frameHeight = 0;
  /// The radii at 180 and 360 degrees (nasal and temporal in the drawing), in millimetres.
  double at180 = 0, at360 = 0;
};

/// Mirrored, the outline is drawn as from the other side.
TracerOutline tracerOutline(const TraceRecord& lens, bool mirrored);
/// The radius at that angle, in hundredths of a millimetre, between the two traced radii around it.
double radiusAt(const TraceRecord& lens, double degrees);

/// The places of the two outlines in the drawing: the left-hand and the right-hand one, `dbl` millimetres apart and
/// symmetric about the drawing's centre.
struct TracerBoxes {
  QRectF left, right;
};
TracerBoxes placeBoxes(QPointF centre, double dbl, QSizeF left, QSizeF right);
/// An outline's points in the drawing, for a box at that place and of that size.
std::vector<QPointF> outlineIn(const TracerOutline& outline, const QRectF& box);

/// The frame PD: the box width and the distance between the lenses, rounded to hundredths as the field shows it.
double framePd(double boxWidth, double dbl);

}  // namespace devices
