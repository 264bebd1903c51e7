/*
 * Draws both eyes to scale and turns pointer drags on them into new diameters, positions, lens
 * offsets and axes. The views only paint and pass the pointer on; the state sits in EyeGraphic and
 * is shared by an eye's graphic page and its picture overlay. A press decides what is dragged and
 * records the starting circle, moves calculate from that record, and a release ends the drag.
 * After a drag step the views are refreshed first, then the callback hears of each changed side.
 * Positions are pixels in page coordinates, while diameters are millimetres that the scale turns
 * into pixels.
 */
#include "contactlenses/control/windows/eye_graphic.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace contactlenses {

/// The page of one eye. On the graphic page it paints everything on one picture, so that the lenses can be combined
/// with what lies beneath them: a soft lens by AND, a hard one by OR. Over a camera picture it paints only the marks,
/// follows the picture's size and lets presses beside the marks through to the picture.
class EyeView : public QWidget {
 public:
  // origin_ is the page coordinate at the widget's top left corner: painting subtracts it and
  // pointer positions add it, so both kinds of page share one coordinate system. A picture page
  // needs a picture widget, whose geometry is read here.
  EyeView(EyeGraphic& graphic, Side side, EyePage page, QWidget* picture = nullptr)
      : QWidget(picture), graphic_(graphic), side_(side), page_(page), origin_(eyeCanvas(side).left() - leftMargin, 0) {
    const QString eye = sideLetter(side);
    if (page == EyePage::Graphic) {
      setObjectName("pageGraph" + eye);
      const QRectF canvas = eyeCanvas(side);
      setFixedSize(int(canvas.width()) + leftMargin + 34, int(canvas.bottom()) + 4);
      return;
    }
    setObjectName("pictureMarks" + eye);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(picture->rect());
    picture->installEventFilter(this);
  }

  /// Over a picture, only shown marks take the pointer.
  void refresh() {
    if (page_ == EyePage::Picture) setAttribute(Qt::WA_TransparentForMouseEvents, !graphic_.marksShown(page_));
    update();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) setGeometry(static_cast<QWidget*>(watched)->rect());
    return QWidget::eventFilter(watched, event);
  }

  void paintEvent(QPaintEvent*) override {
    if (page_ == EyePage::Picture) {
      QPainter painter(this);
      painter.translate(-origin_);
      painter.setRenderHint(QPainter::Antialiasing);
      paintMarks(painter);
      return;
    }
    // The raster operations in paintLens work on the pixels already painted, so the eye is built
    // up in an opaque image first and then copied to the widget in one go.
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

  void mousePressEvent(QMouseEvent* event) override {
    beneath_ = nullptr;
    if (graphic_.press(side_, event->position() + origin_, page_)) return;
    beneath_ = widgetBeneath(event->position().toPoint());
    if (beneath_) return forward(event);
    event->ignore();
  }
  // QWidget's own handler would treat the second click as another press and could start a drag.
  void mouseDoubleClickEvent(QMouseEvent* event) override { event->ignore(); }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (beneath_) return forward(event);
    graphic_.move(side_, event->position() + origin_);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (beneath_) return forward(event);
    graphic_.release(side_);
  }

 private:
  // Paints from back to front. The lens has to come after the iris and pupil, with which it is
  // combined, and before the lids, which cover it. The clip stops a large iris or lens at the
  // canvas edge.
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
    // With antialiasing off, a pixel is either combined bit by bit or left alone, with no blended
    // rim.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // AND can only darken: the soft brush (190, 225, 255) over the ground (246, 240, 236) gives
    // (182, 224, 236), and a black pupil stays black. OR can only lighten: the hard brush (0, 50,
    // 80) turns the black pupil into exactly that colour.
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
    // A cubic curve whose two inner points lie at height h peaks at 0.75 h, so 1.35 brings the lid
    // to 1.0125 times half. With an aperture of 12 at scale 13, half is 78 and the opening about
    // 158 pixels high, close to the exact 156.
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
    const bool circleShown = page_ == EyePage::Graphic || graphic_.pictureCirclesShown();
    const EyeHandles handles = graphic_.handles(side_, page_);
    if (circleShown) {
      painter.setPen(QPen(QColor(255, 255, 0), 2, Qt::DotLine));
      painter.setBrush(Qt::NoBrush);
      painter.drawEllipse(graphic_.circle(side_, page_));
    }
    if (graphic_.crossShown(page_)) {
      painter.setPen(QPen(QColor(255, 0, 0), 1, Qt::DotLine));
      painter.drawLine(handles.axisLine);
      painter.setPen(QPen(QColor(255, 255, 255), 1, Qt::DotLine));
      painter.drawLine(handles.perpendicular);
      paintKnob(painter, handles.axisHandle, QColor(220, 60, 60));
    }
    if (circleShown) paintKnob(painter, handles.sizeHandle, QColor(40, 110, 200));
  }

  static void paintKnob(QPainter& painter, QPointF corner, const QColor& colour) {
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(corner, QSizeF(13, 13)));
  }

  /// Over a picture, a press beside the marks belongs to what lies under them, such as the measuring line.
  QWidget* widgetBeneath(QPoint point) const {
    if (page_ == EyePage::Graphic) return nullptr;
    const QObjectList& siblings = parentWidget()->children();
    // Qt keeps children in stacking order with the topmost last, so walking backwards finds the
    // widget that the user sees at this point.
    for (auto it = siblings.rbegin(); it != siblings.rend(); ++it) {
      auto* widget = qobject_cast<QWidget*>(*it);
      if (widget && widget != this && widget->isVisible() && widget->geometry().contains(mapToParent(point)))
        return widget;
    }
    return nullptr;
  }

  // Sends a copy whose position is in the target's own coordinates. The target stays the same from
  // the press to the release, so it receives the whole drag even when the pointer leaves its area.
  void forward(QMouseEvent* event) {
    const QPointF global = mapToGlobal(event->position());
    QMouseEvent copy(event->type(), beneath_->mapFromGlobal(global), global, event->button(), event->buttons(),
                     event->modifiers());
    QCoreApplication::sendEvent(beneath_, &copy);
    if (event->type() == QEvent::MouseButtonRelease) beneath_ = nullptr;
  }

  /// The page's coordinates begin left of the widget: only the canvas and the handles beside it are shown.
  static constexpr int leftMargin = 6;

  EyeGraphic& graphic_;
  Side side_;
  EyePage page_;
  QPointF origin_;
  QPointer<QWidget> beneath_;
};

EyeGraphic::EyeGraphic(QWidget* parent) : QWidget(parent) {
  setObjectName("EyeGraphic");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  for (const Side side : bothSides) {
    eyes_[int(side)].centre = defaultEyeCentre(side);
    views_[0][int(side)] = new EyeView(*this, side, EyePage::Graphic);
    layout->addWidget(views_[0][int(side)]);
  }
  layout->addStretch();
}

// Refreshes the views one by one, since picture overlays are children of other widgets. Their
// entries are null until overlayPicture() fills them.
void EyeGraphic::repaint() {
  update();
  for (auto& page : views_)
    for (EyeView* view : page)
      if (view) view->refresh();
}

// A scale of zero or less would leave no circle to draw or grab, so 13 takes its place.
void EyeGraphic::setScale(double scale) {
  scale_ = scale > 0 ? scale : 13;
  repaint();
}

void EyeGraphic::setEye(Side side, const EyeState& eye) {
  eyes_[int(side)] = eye;
  repaint();
}

void EyeGraphic::setActive(Side side, EyeElement element) {
  active_[int(side)] = element;
  repaint();
}

void EyeGraphic::setCrossShown(bool shown, EyePage page) {
  crossShown_[int(page)] = shown;
  repaint();
}

void EyeGraphic::setPictureCirclesShown(bool shown) {
  pictureCircles_ = shown;
  repaint();
}

QWidget* EyeGraphic::overlayPicture(Side side, QWidget* picture) {
  EyeView*& view = views_[int(EyePage::Picture)][int(side)];
  view = new EyeView(*this, side, EyePage::Picture, picture);
  view->refresh();
  return view;
}

QWidget* EyeGraphic::page(Side side, EyePage page) const { return views_[int(page)][int(side)]; }

double EyeGraphic::diameter(Side side, EyeElement element) const {
  const EyeState& eye = eyes_[int(side)];
  switch (element) {
    case EyeElement::Cornea: return eye.cornea;
    case EyeElement::Pupil: return eye.pupil;
    case EyeElement::Lens: return eye.lens;
  }
  return 0;
}

// Neither repaints nor reports: resizeCircle() does both through changed() once the positions are
// set as well.
void EyeGraphic::setDiameter(Side side, EyeElement element, double millimetres) {
  EyeState& eye = eyes_[int(side)];
  switch (element) {
    case EyeElement::Cornea: eye.cornea = millimetres; break;
    case EyeElement::Pupil: eye.pupil = millimetres; break;
    case EyeElement::Lens: eye.lens = millimetres; break;
  }
}

// The diameter becomes pixels, such as 156 for 12 mm at scale 13, and the circle is then kept
// inside the canvas. It can therefore stand away from the eye's centre, and drags start from where
// it is shown.
QRectF EyeGraphic::circle(Side side, EyePage page) const {
  const EyeState& eye = eyes_[int(side)];
  const EyeElement element = active_[int(side)];
  const bool onLens = element == EyeElement::Lens && lensCircleOnLens_;
  const QPointF centre = onLens ? eye.centre + eye.lensOffset : eye.centre;
  return keptInside(circleAround(centre, diameter(side, element) * scale_), eyeCanvas(side), page == EyePage::Graphic);
}

EyeHandles EyeGraphic::handles(Side side, EyePage page) const {
  const EyeState& eye = eyes_[int(side)];
  return placeHandles(circle(side, page), eye.axis, eye.quadrant);
}

// Tests the axis knob first, then the size knob, then the circle's area, so a knob wins where it
// lies over the circle. The axis knob counts only while this page's cross is shown; with the
// picture's circles off, nothing else can be caught.
bool EyeGraphic::press(Side side, QPointF point, EyePage page) {
  DragState& drag = drags_[int(side)];
  const EyeHandles now = handles(side, page);
  const auto onKnob = [&](QPointF corner) {
    return QRectF(corner, QSizeF(13, 13)).adjusted(-3, -3, 3, 3).contains(point);
  };
  const bool circleShown = page == EyePage::Graphic || pictureCircles_;
  drag.page = page;
  drag.circleAtPress = circle(side, page);
  if (crossShown_[int(page)] && onKnob(now.axisHandle)) {
    drag.drag = Drag::Axis;
  } else if (!circleShown) {
    drag.drag = Drag::None;
  } else if (onKnob(now.sizeHandle)) {
    drag.drag = Drag::Size;
    // For a size drag, grab is the pointer's position at the press. For a circle drag below, it is
    // the pointer's distance from the circle's corner, which keeps the circle from jumping to the
    // pointer.
    drag.grab = point;
  } else if (QLineF(point, drag.circleAtPress.center()).length() <= drag.circleAtPress.width() / 2) {
    drag.drag = Drag::Circle;
    drag.grab = point - drag.circleAtPress.topLeft();
  } else {
    drag.drag = Drag::None;
  }
  return drag.drag != Drag::None;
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
  const DragState& drag = drags_[int(side)];
  const bool graphic = drag.page == EyePage::Graphic;
  // Calculated from the press and not from the previous step, so pushing against an edge and
  // coming back leaves no shift.
  const QRectF moved = keptInside(QRectF(point - drag.grab, drag.circleAtPress.size()), eyeCanvas(side), graphic);
  const QPointF centre = moved.center();
  EyeState& eye = eyes_[int(side)];
  EyeState& left = eyes_[int(Side::Left)];
  const bool lens = active_[int(side)] == EyeElement::Lens;
  if (lens) {
    eye.lensOffset = centre - eye.centre;
  } else {
    eye.centre = centre;
  }
  // The left eye never moves the right one. The right eye takes the left along on the graphic page
  // only while together_ is set, but over a picture in any case.
  if (side == Side::Left || (graphic && !together_)) return changed({side});
  if (lens) {
    // The offset is mirrored sideways, and its height is chosen so that both lenses stand level:
    // with the right lens at y 104 and the left eye's centre at y 110, the left offset becomes -6.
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
  // Sideways travel widens the circle on both sides, so its centre stays put: from 156 wide, 13
  // pixels to the right give 182, with the corner 13 further up and left. Only keptInside can then
  // shift the centre.
  const double width = drag.circleAtPress.width() + 2 * dx;
  const QRectF grown = keptInside(QRectF(drag.circleAtPress.topLeft() - QPointF(dx, dx), QSizeF(width, width)),
                                  eyeCanvas(side), drag.page == EyePage::Graphic);
  setDiameter(side, element, *millimetres);
  // The left eye changes alone and keeps its centre. The right one passes its new size on whether
  // or not together_ is set.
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
  const AxisChoice choice = axisFromPointer(circle(side, drags_[int(side)].page).center(), point);
  eyes_[int(side)].axis = choice.axis;
  eyes_[int(side)].quadrant = choice.quadrant;
  changed({side});
}

void EyeGraphic::changed(std::initializer_list<Side> sides) {
  repaint();
  if (changed_)
    for (const Side side : sides) changed_(side);
}

}  // namespace contactlenses
