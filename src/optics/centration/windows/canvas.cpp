/*
 * Keeps named marks, paints them in the order they were made, and turns mouse and key events into
 * calls to registered handlers. A press searches the same order backwards, so of two overlapping
 * marks the one on top is taken. Moves and the release then serve that mark, while a press that
 * starts no drag goes to the general press handler.
 */
#include "optics/centration/windows/canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <ranges>

namespace optics {

// The area that takes a press, and whose corner a drag reports. An upright or level line has no
// area of its own, so lines grow by 4 pixels: (10,20) to (10,40) gives 6 to 14 across and 16 to 44
// down.
QRectF Canvas::Mark::bounds() const {
  switch (kind) {
    case Kind::Line: return QRectF(line.p1(), line.p2()).normalized().adjusted(-4, -4, 4, 4);
    case Kind::Outline:
    case Kind::Dots: return points.boundingRect();
    default: return rect;
  }
}

Canvas::Canvas(const QString& name, QSize size, QWidget* parent) : QWidget(parent), size_(size) {
  setObjectName(name);
  setFixedSize(size);
  setFocusPolicy(Qt::ClickFocus);
  setMouseTracking(false);
}

// The kind counts only when the mark is new. References stay valid as more marks are added, since
// a std::map does not move its elements.
Canvas::Mark& Canvas::mark(const QString& name, Kind kind) {
  auto [place, isNew] = marks_.try_emplace(name);
  if (isNew) {
    order_.push_back(name);
    place->second.kind = kind;
  }
  return place->second;
}

Canvas::Mark* Canvas::find(const QString& name) {
  const auto place = marks_.find(name);
  return place == marks_.end() ? nullptr : &place->second;
}

const Canvas::Mark* Canvas::find(const QString& name) const { return const_cast<Canvas*>(this)->find(name); }

void Canvas::setShown(const QString& name, bool visible) {
  if (Mark* shown = find(name)) shown->visible = visible;
  update();
}

bool Canvas::isShown(const QString& name) const {
  const Mark* shown = find(name);
  return shown && shown->visible;
}

void Canvas::draggable(const QString& name, std::function<void(QPointF)> moved, std::function<bool()> when,
                       std::function<void()> done, bool keepsGrab) {
  draggable_[name] = {std::move(moved), std::move(when), std::move(done), keepsGrab};
}

void Canvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), background_);
  for (const QString& name : order_) {
    const Mark& mark = marks_.at(name);
    if (!mark.visible) continue;
    painter.setPen(mark.pen);
    painter.setBrush(mark.fill);
    switch (mark.kind) {
      case Kind::Line: painter.drawLine(mark.line); break;
      case Kind::Box: painter.drawRect(mark.rect); break;
      case Kind::Circle: painter.drawEllipse(mark.rect); break;
      case Kind::Outline: painter.drawPolygon(mark.points); break;
      case Kind::Dots: painter.drawPoints(mark.points); break;
      case Kind::Picture: painter.drawImage(mark.rect, mark.picture); break;
      case Kind::Text: painter.drawText(mark.rect, mark.alignment, mark.text); break;
    }
  }
}

void Canvas::mousePressEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  for (const QString& name : order_ | std::views::reverse) {
    const Mark& mark = marks_.at(name);
    const auto drag = draggable_.find(name);
    if (!mark.visible || drag == draggable_.end() || !mark.bounds().contains(at)) continue;
    // A refused drag does not end the search; a mark further down may still take the press.
    if (drag->second.when && !drag->second.when()) continue;
    dragged_ = name;
    // With the corner at (100,50) and a press at (108,53), the grab is (8,3); moving to (120,60)
    // then reports (112,57).
    grab_ = drag->second.keepsGrab ? at - mark.bounds().topLeft() : QPointF();
    return;
  }
  if (press_) press_(at);
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
  if (dragged_.isEmpty()) return;
  draggable_.at(dragged_).moved(event->position() - grab_);
  update();
}

void Canvas::mouseReleaseEvent(QMouseEvent*) {
  if (dragged_.isEmpty()) return;
  // Copied, and the drag ended, before the call, so the handler may register the mark's dragging
  // anew or start from a state without a drag.
  const auto done = draggable_.at(dragged_).done;
  dragged_.clear();
  if (done) done();
}

void Canvas::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space && space_ && space_()) return update();
  const std::map<int, std::pair<int, int>> steps{
      {Qt::Key_Left, {-1, 0}}, {Qt::Key_Right, {1, 0}}, {Qt::Key_Up, {0, -1}}, {Qt::Key_Down, {0, 1}}};
  const auto step = steps.find(event->key());
  // Keys not used here, including arrows with Shift, go to the base class, which passes them on to
  // the parent widget.
  if (step == steps.end() || !arrow_ || event->modifiers() & Qt::ShiftModifier) return QWidget::keyPressEvent(event);
  arrow_(step->second.first, step->second.second);
  update();
}

}  // namespace optics
