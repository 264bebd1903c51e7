#pragma once

#include <array>
#include <optional>

#include "devices/tracers/rules/tracer_marks.h"
#include "devices/tracers/rules/tracer_outline.h"

namespace optics {
class Canvas;
}

namespace devices {

/// Where a lens stands in the drawing.
enum class Place { Left = 0, Right = 1 };

/// The tracer window's drawing: the two outlines with their box frames and side letters, and the annotations over
/// them. It knows nothing of the window's fields; the window hands it the values.
class TracerDrawing {
 public:
  explicit TracerDrawing(optics::Canvas& canvas);

  /// Draws a lens at its place, `dbl` millimetres from the other one. The letter names the lens: "R" or "L".
  void draw(const TracerOutline& outline, Place place, double dbl, const QString& letter);
  /// Moves both boxes and outlines to `dbl` millimetres apart.
  void moveApart(double dbl);
  /// Both outlines to this many millimetres, keeping their top left corner; the box frames stay.
  void stretchOutlines(std::optional<double> width, std::optional<double> height);
  /// Creates the annotations on first use and puts all of them in place and in view, box frames included.
  void annotate(const AnnotationValues& values);
  void placeCentring(const CentringMarks& marks);
  /// Hides or shows the box frames and the dimensions.
  void toggleDimensions();

  bool hasTrace() const { return drawn_; }
  double centre() const;
  std::array<QRectF, 2> boxes() const;
  std::array<QRectF, 2> outlines() const;
  /// The radii at 180 and 360 degrees of the lens drawn last.
  const TracerOutline& lastDrawn() const { return last_; }
  optics::Canvas& canvas() const { return canvas_; }

 private:
  void placeOutline(Place place, const QRectF& rect);

  optics::Canvas& canvas_;
  std::array<TracerOutline, 2> outlines_;
  TracerOutline last_;
  std::vector<Annotation> annotations_;
  bool drawn_ = false;
};

}  // namespace devices
