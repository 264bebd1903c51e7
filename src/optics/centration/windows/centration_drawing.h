#pragma once

#include <array>

#include "optics/centration/rules/centration_opening.h"
#include "optics/centration/rules/lens_slide.h"
#include "optics/centration/rules/near_segment.h"
#include "optics/centration/rules/shape_text.h"
#include "optics/centration/windows/canvas.h"

namespace optics {

/// The values that the drawing shows, as the window's fields hold them; lengths in millimetres.
struct CentrationValues {
  struct Lens {
    double pd = 0, height = 0;
    double diameter = 0, elliptic = 0, offset = 0, shift = 0;
    double length = 0, inset = 0;
  };
  double width = 0, height = 0, bridge = 0;
  double tilt = 0, faceForm = 0;
  std::array<Lens, 2> lenses;
  int lensType = 1;  // 1 single vision, 2 progressive, 3 bifocal
  int page = 1;
  SegmentKind segment = SegmentKind::Curved;
  double segmentWidth = 0;
  Shape shape;
};

/// The customer's photo, if there is one, with its calibration in pixels of the photo.
struct CentrationPhoto {
  QImage image;
  QPointF place;
  Calibration calibration;
  /// Pixels per millimetre, when the calibration gives them.
  std::optional<double> scale;
};

/// What the centration window draws over the photo: lens boxes, fitting circles and crosses, lens outlines, near
/// zones and the calibration marks, in the photo's scale, or in the fixed scale when the photo gives none.
class CentrationDrawing {
 public:
  CentrationDrawing(Canvas& canvas, CentrationPhoto photo, DrawingScale fixed);

  /// Asked at every drawing.
  std::function<CentrationValues()> values;
  /// A fitting circle was dragged: its PD and fitting height, unrounded.
  std::function<void(Side, double, double)> fittingMoved;
  /// A near circle was dragged: the measured PD and fitting height of its cross.
  std::function<void(Side, double, double)> nearMoved;
  /// The arrows moved the boxes.
  std::function<void()> offsetsMoved;

  /// Boxes, centre lines and near circles anew; outlines and their rectangles are hidden, as after every redraw.
  void showshapenew();
  /// Fitting circles, crosses and lens circles of one side or both (none: both).
  void setkreuze(std::optional<Side> side = {});
  /// Hides the crosses and the fitting circles, as entering the first or second page does.
  void stepshow();

  // The layers of the switches.
  void showPhoto(bool on);
  void showOutlines(bool on);
  void showCentreLines(bool on);
  void showOutlineRectangles(bool on);
  void showMarks(bool on);
  void showBridge(bool on);
  void showBoxes(bool on);
  void setMoveMode(bool on) { moveMode_ = on; }

  bool hasPhoto() const { return !photo_.image.isNull(); }
  bool isCalibrated() const { return photo_.scale.has_value(); }
  const CentrationPhoto& photo() const { return photo_; }
  int top() const { return top_; }
  int left() const { return left_; }
  void setOffsets(int top, int left) { top_ = top, left_ = left; }
  PairBoxes boxes() const;
  /// Where the cross of a lens stands: an empty PD counts as 10 mm for placing it.
  QPointF cross(Side side) const;

 private:
  void makeMarks();
  void makeCalibrationMarks();
  void paint();
  void paintBoxes(const CentrationValues& values, const PairBoxes& boxes);
  void paintBridgeLines(bool overlay, const CentrationValues& values, const PairBoxes& boxes);
  void paintLens(Side side, const CentrationValues& values, const PairBoxes& boxes);
  void paintNearSegment(Side side, const CentrationValues& values, const PairBoxes& boxes);
  void paintCalibration();
  void paintAngles(const CentrationValues& values);
  void dragCalibration(const QString& name, QPointF topLeft);
  void dragFitting(Side side, QPointF topLeft, bool near);

  Canvas& canvas_;
  CentrationPhoto photo_;
  DrawingScale fixed_;
  int top_ = 0, left_ = 0;
  bool moveMode_ = false;
  struct Layers {
    bool photo = true, outlines = false, centreLines = true, outlineRectangles = false, marks = false, bridge = false,
         boxes = true, fitting = false;
  } layers_;
};

}  // namespace optics
