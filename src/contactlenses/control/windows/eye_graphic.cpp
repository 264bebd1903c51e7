#include "contactlenses/control/windows/eye_graphic.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace contactlenses {

/// The page of one eye. It paints everything on one picture, so that the lenses can be combined with what lies beneath
/// them: a soft lens by AND, a hard one by OR.
class EyeView : public QWidget {
 public:
  EyeView(EyeGraphic& graphic, Side side)
      : graphic_(graphic), side_(side), origin_(eyeCanvas(side).left() - leftMargin, 0) {
    setObjectName(side == Side::Right ? "pageGraphR" : "pageGraphL");
    const QRectF canvas = eyeCanvas(side);
    setFixedSize(int(canvas.width()) + leftMargin + 34, int(canvas.bottom()) + 8);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QImage picture(size(), QImage::Format_RGB32);
    picture.fill(palette().window().color());
    {
      QPainter painter(&picture);
      painter.translate(-origin_);
      painter.setRenderHint(QPainter::Antialiasing);
      paintEye(painter);
      paintMarks(painter);
    }
    QPainter(this).drawImage(0, 0, picture);
  }

  void mousePressEvent(QMouseEvent* event) override { graphic_.press(side_, event->position() + origin_); }
  void mouseMoveEvent(QMouseEvent* event) override { graphic_.move(side_, event->position() + origin_); }
  void mouseReleaseEvent(QMouseEvent*) override { graphic_.release(side_); }

 private:
  void paintEye(QPainter& painter) const {
    const EyeState& eye = graphic_.eye(side_);
    const double scale = graphic_.scale();
    const QRectF canvas = eyeCanvas(side_);
    painter.save();
    painter.setClipRect(canvas);
    painter.fillRect(canvas, QColor(246, 240, 236));
    const QRectF iris = circleAround(eye.centre, eye.cornea * scale);
    QRadialGradient colours(iris.center(), iris.width() / 2);
    colours.setColorAt(0, QColor(120, 150, 110));
    colours.setColorAt(0.6, QColor(70, 110, 140));
    colours.setColorAt(1, QColor(40, 60, 90));
    painter.setPen(QPen(QColor(30, 40, 60), 1));
    painter.setBrush(colours);
    painter.drawEllipse(iris);
    painter.setBrush(Qt::black);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(circleAround(eye.centre, eye.pupil * scale));
    paintLens(painter, eye);
    paintLid(painter, eye, canvas);
    painter.restore();
    painter.setPen(QPen(QColor(90, 90, 90), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(canvas.adjusted(1, 1, -1, -1), 6, 6);
  }

  void paintLens(QPainter& painter, const EyeState& eye) const {
    if (eye.kind != LensKind::Soft && eye.kind != LensKind::Hard) return;
    const QRectF disc = circleAround(eye.centre + eye.lensOffset, eye.lens * graphic_.scale());
    const bool soft = eye.kind == LensKind::Soft;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(soft ? QPainter::RasterOp_SourceAndDestination : QPainter::RasterOp_SourceOrDestination);
    painter.setPen(QPen(soft ? QColor(90, 140, 220) : QColor(0, 40, 110), soft ? 2 : 1));
    painter.setBrush(soft ? QColor(190, 225, 255) : QColor(0, 50, 80));
    painter.drawEllipse(disc);
    painter.restore();
  }

  /// The lids leave an almond-shaped opening as high as the lid aperture.
  void paintLid(QPainter& painter, const EyeState& eye, const QRectF& canvas) const {
    const double half = eye.lidAperture * graphic_.scale() / 2;
    const QPointF centre(canvas.center().x(), eye.centre.y());
    const double reach = canvas.width() * 0.46;
    QPainterPath opening;
    opening.moveTo(centre.x() - reach, centre.y());
    opening.cubicTo(centre.x() - reach / 2, centre.y() - 1.35 * half, centre.x() + reach / 2, centre.y() - 1.35 * half,
                    centre.x() + reach, centre.y());
    opening.cubicTo(centre.x() + reach / 2, centre.y() + 1.35 * half, centre.x() - reach / 2, centre.y() + 1.35 * half,
                    centre.x() - reach, centre.y());
    QPainterPath lids;
    lids.addRect(canvas);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(232, 196, 170));
    painter.drawPath(lids.subtracted(opening));
    painter.setPen(QPen(QColor(150, 100, 80), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(opening);
  }

  void paintMarks(QPainter& painter) const {
    const QRectF circle = graphic_.circle(side_);
    QPen dotted(QColor(255, 255, 0), 2, Qt::DotLine);
    painter.setPen(dotted);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle);
    const EyeHandles handles = graphic_.handles(side_);
    if (graphic_.crossShown()) {
      painter.setPen(QPen(QColor(255, 0, 0), 1, Qt::DotLine));
      painter.drawLine(handles.axisLine);
      painter.setPen(QPen(QColor(255, 255, 255), 1, Qt::DotLine));
      painter.drawLine(handles.perpendicular);
      paintKnob(painter, handles.axisHandle, QColor(220, 60, 60));
    }
    paintKnob(painter, handles.sizeHandle, QColor(40, 110, 200));
  }

  static void paintKnob(QPainter& painter, QPointF corner, const QColor& colour) {
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(corner, QSizeF(13, 13)));
  }

  /// The page's coordinates begin left of the widget: only the canvas and the handles beside it are shown.
  static constexpr int leftMargin = 6;

  EyeGraphic& graphic_;
  Side side_;
  QPointF origin_;
};

EyeGraphic::EyeGraphic(QWidget* parent) : QWidget(parent) {
  setObjectName("EyeGraphic");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  for (const Side side : bothSides) {
    eyes_[int(side)].centre = defaultEyeCentre(side);
    views_[int(side)] = new EyeView(*this, side);
    layout->addWidget(views_[int(side)]);
  }
  layout->addStretch();
}

void EyeGraphic::setScale(double scale) {
  scale_ = scale > 0 ? scale : 13;
  update();
  for (EyeView* view : views_) view->update();
}

void EyeGraphic::setEye(Side side, const EyeState& eye) {
  eyes_[int(side)] = eye;
  views_[int(side)]->update();
}

void EyeGraphic::setActive(Side side, EyeElement element) {
  active_[int(side)] = element;
  views_[int(side)]->update();
}

void EyeGraphic::setCrossShown(bool shown) {
  crossShown_ = shown;
  for (EyeView* view : views_) view->update();
}

QWidget* EyeGraphic::page(Side side) const { return views_[int(side)]; }

double EyeGraphic::diameter(Side side, EyeElement element) const {
  const EyeState& eye = eyes_[int(side)];
  switch (element) {
    case EyeElement::Cornea: return eye.cornea;
    case EyeElement::Pupil: return eye.pupil;
    case EyeElement::Lens: return eye.lens;
  }
  return 0;
}

void EyeGraphic::setDiameter(Side side, EyeElement element, double millimetres) {
  EyeState& eye = eyes_[int(side)];
  switch (element) {
    case EyeElement::Cornea: eye.cornea = millimetres; break;
    case EyeElement::Pupil: eye.pupil = millimetres; break;
    case EyeElement::Lens: eye.lens = millimetres; break;
  }
}

QRectF EyeGraphic::circle(Side side) const {
  const EyeState& eye = eyes_[int(side)];
  const EyeElement element = active_[int(side)];
  const QPointF centre = element == EyeElement::Lens ? eye.centre + eye.lensOffset : eye.centre;
  return keptInside(circleAround(centre, diameter(side, element) * scale_), eyeCanvas(side), true);
}

EyeHandles EyeGraphic::handles(Side side) const {
  const EyeState& eye = eyes_[int(side)];
  return placeHandles(circle(side), eye.axis, eye.quadrant);
}

void EyeGraphic::press(Side side, QPointF point) {
  DragState& drag = drags_[int(side)];
  const EyeHandles now = handles(side);
  const auto onKnob = [&](QPointF corner) {
    return QRectF(corner, QSizeF(13, 13)).adjusted(-3, -3, 3, 3).contains(point);
  };
  drag.circleAtPress = circle(side);
  if (crossShown_ && onKnob(now.axisHandle)) {
    drag.drag = Drag::Axis;
  } else if (onKnob(now.sizeHandle)) {
    drag.drag = Drag::Size;
    drag.grab = point;
  } else if (QLineF(point, drag.circleAtPress.center()).length() <= drag.circleAtPress.width() / 2) {
    drag.drag = Drag::Circle;
    drag.grab = point - drag.circleAtPress.topLeft();
  } else {
    drag.drag = Drag::None;
  }
}

void EyeGraphic::move(Side side, QPointF point) {
  switch (drags_[int(side)].drag) {
    case Drag::Circle: return moveCircle(side, point);
    case Drag::Size: return resizeCircle(side, point);
    case Drag::Axis: return turnAxis(side, point);
    case Drag::None: return;
  }
}

void EyeGraphic::release(Side side) { drags_[int(side)].drag = Drag::None; }

void EyeGraphic::moveCircle(Side side, QPointF point) {
  const QRectF start = drags_[int(side)].circleAtPress;
  const QRectF moved = keptInside(QRectF(point - drags_[int(side)].grab, start.size()), eyeCanvas(side), true);
  const QPointF centre = moved.center();
  EyeState& eye = eyes_[int(side)];
  EyeState& left = eyes_[int(Side::Left)];
  const bool lens = active_[int(side)] == EyeElement::Lens;
  if (lens) {
    eye.lensOffset = centre - eye.centre;
  } else {
    eye.centre = centre;
  }
  if (side == Side::Left || !together_) return changed({side});
  if (lens) {
    left.lensOffset = {-eye.lensOffset.x(), centre.y() - left.centre.y()};
  } else {
    left.centre = mirroredCentre(centre);
  }
  changed({Side::Right, Side::Left});
}

void EyeGraphic::resizeCircle(Side side, QPointF point) {
  const DragState& drag = drags_[int(side)];
  const double dx = point.x() - drag.grab.x();
  const auto millimetres = draggedDiameter(drag.circleAtPress.width(), dx, scale_);
  if (!millimetres) return;
  const EyeElement element = active_[int(side)];
  const double width = drag.circleAtPress.width() + 2 * dx;
  const QRectF grown =
      keptInside(QRectF(drag.circleAtPress.topLeft() - QPointF(dx, dx), QSizeF(width, width)), eyeCanvas(side), true);
  setDiameter(side, element, *millimetres);
  if (side == Side::Left) return changed({side});
  EyeState& right = eyes_[int(Side::Right)];
  setDiameter(Side::Left, element, *millimetres);
  if (element == EyeElement::Lens) {
    right.lensOffset = grown.center() - right.centre;
  } else {
    right.centre = grown.center();
    eyes_[int(Side::Left)].centre = mirroredCentre(right.centre);
  }
  changed({Side::Right, Side::Left});
}

void EyeGraphic::turnAxis(Side side, QPointF point) {
  const AxisChoice choice = axisFromPointer(circle(side).center(), point);
  eyes_[int(side)].axis = choice.axis;
  eyes_[int(side)].quadrant = choice.quadrant;
  changed({side});
}

void EyeGraphic::changed(std::initializer_list<Side> sides) {
  for (const Side side : sides) {
    views_[int(side)]->update();
    if (changed_) changed_(side);
  }
}

}  // namespace contactlenses
