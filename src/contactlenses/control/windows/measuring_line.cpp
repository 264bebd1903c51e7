/*
 * Turns a mouse drag over a picture into a length in millimetres. Pressing the button sets both
 * ends of the line, moving shifts the second one, and each step writes the text into the box
 * handed in and repaints. An event filter on the picture keeps the overlay as large as the
 * picture.
 */
#include "contactlenses/control/windows/measuring_line.h"

#include <QLineF>
#include <QMouseEvent>
#include <QPainter>

#include "core/decimal.h"
#include "frame/controls/text_box.h"

namespace contactlenses {

MeasuringLine::MeasuringLine(QWidget* picture, TextBox* length) : QWidget(picture), length_(length) {
  setObjectName("linePrint");
  setCursor(Qt::CrossCursor);
  setGeometry(picture->rect());
  // Qt does not resize a child along with its parent, so the overlay learns of the picture's new
  // size only through this filter.
  picture->installEventFilter(this);
  hide();
}

bool MeasuringLine::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) setGeometry(static_cast<QWidget*>(watched)->rect());
  return QWidget::eventFilter(watched, event);
}

QString MeasuringLine::lengthText() const {
  // A drag of 65 pixels at the scale 13 is 65 / 13 = 5 and reads "5,00 mm"; a scale of zero or
  // less gives no text instead of a division by zero.
  if (!drawn_ || scale_ <= 0) return {};
  return Decimal::fromDouble(QLineF(from_, to_).length() / scale_, 2).toString(2).replace('.', ',') + " mm";
}

void MeasuringLine::clear() {
  drawn_ = false;
  showLength();
  update();
}

void MeasuringLine::mousePressEvent(QMouseEvent* event) {
  from_ = to_ = event->position();
  drawn_ = true;
  showLength();
  update();
}

// Without mouse tracking, moves arrive only while a button is held.
void MeasuringLine::mouseMoveEvent(QMouseEvent* event) {
  to_ = event->position();
  showLength();
  update();
}

void MeasuringLine::mouseReleaseEvent(QMouseEvent* event) { mouseMoveEvent(event); }

void MeasuringLine::showLength() { length_->setText(lengthText()); }

void MeasuringLine::paintEvent(QPaintEvent*) {
  if (!drawn_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(255, 214, 0), 2));
  painter.drawLine(from_, to_);
  for (const QPointF& end : {from_, to_}) painter.drawEllipse(end, 3, 3);
  painter.drawText(to_ + QPointF(6, -6), lengthText());
}

}  // namespace contactlenses
