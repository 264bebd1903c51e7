/*
 * Scales an outline given in percent to the widget's size and draws it, hiding the widget while
 * there is no outline.
 */
#include "suppliers/desk/windows/frame_shape.h"

#include <QPainter>

#include "frame/theme.h"

namespace suppliers {

FrameShape::FrameShape() {
  setObjectName("shpMain");
  setFixedSize(180, 90);
}

void FrameShape::setShape(const QPolygonF& percent) {
  percent_ = percent;
  setVisible(!percent.isEmpty());
  update();
}

void FrameShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPolygonF outline;
  // A point (50, 100) lands at (90, 90) in the 180 by 90 widget.
  for (const QPointF& point : percent_) outline << QPointF(point.x() * width() / 100, point.y() * height() / 100);
  painter.setPen(QPen(theme().gnBlue03, 1.5));
  QColor fill = theme().gnBlue03;
  fill.setAlpha(60);
  painter.setBrush(fill);
  painter.drawPolygon(outline);
}

}  // namespace suppliers
