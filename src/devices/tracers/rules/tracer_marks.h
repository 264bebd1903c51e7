#pragma once

#include <QColor>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <array>
#include <vector>

// The marks over the two traced outlines: the dimensions of box and frame, and for each lens the centring cross, the
// lens blank and the near point of a progressive lens. Positions are pixels of the drawing; index 0 is the lens at
// the left-hand position, 1 the one at the right-hand position.

namespace devices {

/// What one lens's marks are placed by, in millimetres.
struct LensMarkValues {
  double pd = 0, fittingHeight = 0, progression = 0, inset = 0;
};

struct MarkSwitches {
  bool blank = false;  // "Brillenglas"
  bool progressive = false;  // "Gleitsicht"
  bool decentred = false;  // "5 mm dez."
  int diameter = 65;  // millimetres
};

/// The centring marks of both lenses.
struct CentringMarks {
  std::array<QPointF, 2> cross;
  std::array<QRectF, 2> blank, near;
  bool blankShown = false, nearShown = false;
};
/// `boxes` are the two box frames; the crosses stand at PD from the centre and at the fitting height over the box's
/// bottom edge.
CentringMarks centringMarks(double centre, const std::array<QRectF, 2>& boxes,
                            const std::array<LensMarkValues, 2>& lenses, const MarkSwitches& switches);
/// The fitting point's height over the middle of its lens's outline, as the field shows it.
double heightOverCentre(double fittingHeight, double outlineHeight);

/// One of the annotations, in their fixed order.
struct Annotation {
  enum class Kind { Bar, Line, Circle, Text };
  Kind kind = Kind::Bar;
  QRectF rect;  // bars, circles and texts
  QLineF line;
  QColor colour = Qt::black;
  QString text;
  Qt::Alignment alignment = Qt::AlignCenter;
  /// A dimension: hidden and shown by the labelling button.
  bool dimension = false;
  /// Placed by `centringMarks` instead.
  bool centring = false;
};

/// What the dimensions show: values in millimetres, `at180` and `at360` of the lens drawn last.
struct AnnotationValues {
  /// The two box frames and the two outlines, left-hand first.
  std::array<QRectF, 2> boxes, outlines;
  double centre = 0;
  double boxWidth = 0, boxHeight = 0, frameWidth = 0, dbl = 0;
  double at180 = 0, at360 = 0;
};
/// All 34 annotations. The centring marks among them come without a place.
std::vector<Annotation> annotations(const AnnotationValues& values);
/// The bridge width the annotations show.
double bridgeWidth(double dbl, double boxWidth, double at360);

}  // namespace devices
