#pragma once

#include <QWidget>
#include <functional>

#include "contactlenses/control/rules/eye_geometry.h"

namespace contactlenses {

/// What is drawn of one eye: diameters in millimetres, the lid aperture, the lens, its axis and the positions.
struct EyeState {
  double cornea = 12;
  double pupil = 5;
  double lens = 9.8;
  int lidAperture = 12;
  LensKind kind = LensKind::None;
  int axis = 0;
  int quadrant = 1;
  QPointF centre;
  QPointF lensOffset;
};

/// The element that an eye's circle stands for, and that its handles size and move.
enum class EyeElement { Cornea = 1, Pupil = 2, Lens = 3 };

/// The graphic page draws the eye; the picture page lays circle, handles and cross over a camera picture.
enum class EyePage { Graphic = 0, Picture = 1 };

class EyeView;

/// Both eyes of a control, drawn to scale: lid aperture, iris, pupil and lens, with the element circle, its size handle
/// and, while the cross is shown, the axis cross and its handle. Dragging them changes the eyes; the right eye leads
/// the left one where the eyes are coupled. The same marks can lie over the eye's pictures: there the circles show only
/// when switched on, stop only at the top and left edges, and the left eye always follows the right one.
class EyeGraphic : public QWidget {
 public:
  explicit EyeGraphic(QWidget* parent = nullptr);

  /// Pixels per millimetre.
  void setScale(double scale);
  double scale() const { return scale_; }
  void setEye(Side side, const EyeState& eye);
  const EyeState& eye(Side side) const { return eyes_[int(side)]; }
  void setActive(Side side, EyeElement element);
  EyeElement active(Side side) const { return active_[int(side)]; }
  /// Whether the lens's circle stands on the lens or, as in the care browser, on the eye's centre.
  void setLensCircleOnLens(bool onLens) { lensCircleOnLens_ = onLens; }
  /// Whether the left eye follows when the right circle is dragged.
  void setTogether(bool together) { together_ = together; }
  bool together() const { return together_; }
  void setCrossShown(bool shown, EyePage page = EyePage::Graphic);
  bool crossShown(EyePage page = EyePage::Graphic) const { return crossShown_[int(page)]; }
  /// Circles and size handles over the pictures; the graphic pages always show theirs.
  void setPictureCirclesShown(bool shown);
  bool pictureCirclesShown() const { return pictureCircles_; }
  /// Whether anything of the eye is drawn on that kind of page.
  bool marksShown(EyePage page) const { return page == EyePage::Graphic || pictureCircles_ || crossShown(page); }
  /// Lays the eye's marks over its picture widget and keeps them there; the overlay is named "pictureMarksR"/"L".
  QWidget* overlayPicture(Side side, QWidget* picture);
  /// After a drag has changed eyes; the caller stores their values.
  void onChanged(std::function<void(Side)> changed) { changed_ = std::move(changed); }

  /// The element circle of the eye in its page's pixels.
  QRectF circle(Side side, EyePage page = EyePage::Graphic) const;
  /// Where the handles stand now.
  EyeHandles handles(Side side, EyePage page = EyePage::Graphic) const;
  QWidget* page(Side side, EyePage page = EyePage::Graphic) const;

  // What the pointer does on an eye's page, in its coordinates. A press answers whether it caught a mark.
  bool press(Side side, QPointF point, EyePage page = EyePage::Graphic);
  void move(Side side, QPointF point);
  void release(Side side);

 private:
  enum class Drag { None, Circle, Size, Axis };
  struct DragState {
    Drag drag = Drag::None;
    EyePage page = EyePage::Graphic;
    QPointF grab;
    QRectF circleAtPress;
  };

  void moveCircle(Side side, QPointF point);
  void resizeCircle(Side side, QPointF point);
  void turnAxis(Side side, QPointF point);
  void setDiameter(Side side, EyeElement element, double millimetres);
  double diameter(Side side, EyeElement element) const;
  void changed(std::initializer_list<Side> sides);
  void repaint();

  EyeState eyes_[2];
  EyeElement active_[2] = {EyeElement::Cornea, EyeElement::Cornea};
  DragState drags_[2];
  EyeView* views_[2][2] = {};  // by page, then by side
  double scale_ = 13;
  bool together_ = false;
  bool crossShown_[2] = {false, false};
  bool pictureCircles_ = false;
  bool lensCircleOnLens_ = true;
  std::function<void(Side)> changed_;
};

}  // namespace contactlenses
