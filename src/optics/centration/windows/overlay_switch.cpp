/*
 * Draws a checkable button as a toggle with its words stacked beside it, and passes each new state
 * to a callback. Clicks and set() both end in apply_, while the constructor only sets the starting
 * state.
 */
#include "optics/centration/windows/overlay_switch.h"

#include <QPainter>

#include "frame/theme.h"

namespace optics {

OverlaySwitch::OverlaySwitch(const QString& name, const QStringList& words, bool on, std::function<void(bool)> apply)
    : words_(words), apply_(std::move(apply)) {
  setObjectName(name);
  setCheckable(true);
  setChecked(on);
  setText(words.join(' '));
  setToolTip(words.join(' '));
  setFocusPolicy(Qt::TabFocus);
  // The signal is clicked, not toggled, because setChecked() does not emit it; otherwise set()
  // would apply twice.
  connect(this, &QAbstractButton::clicked, this, [this](bool on) { apply_(on); });
}

void OverlaySwitch::set(bool on) {
  setChecked(on);
  apply_(on);
}

void OverlaySwitch::setWords(const QStringList& words) {
  // The words decide width and height, so the layout is told as well as the painter.
  words_ = words;
  setText(words.join(' '));
  updateGeometry();
  update();
}

QSize OverlaySwitch::sizeHint() const {
  int width = 0;
  for (const QString& word : words_) width = std::max(width, fontMetrics().horizontalAdvance(word));
  // The 36 + 6 is the x of 42 at which paintEvent() starts the words; the two must change
  // together.
  return {36 + 6 + width, std::max(30, fontMetrics().height() * int(words_.size()))};
}

void OverlaySwitch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF track(1, (height() - 16) / 2.0, 34, 16);
  const QColor on = theme().gnBlue02;
  painter.setPen(Qt::NoPen);
  painter.setBrush(!isEnabled() ? QColor(220, 220, 220) : isChecked() ? on : QColor(190, 190, 190));
  painter.drawRoundedRect(track, 8, 8);
  painter.setBrush(Qt::white);
  // The track runs from 1 to 35, so the knob, 12 wide, starts at 21 when on and at 3 when off.
  const double knob = isChecked() ? track.right() - 14 : track.left() + 2;
  painter.drawEllipse(QRectF(knob, track.top() + 2, 12, 12));
  if (hasFocus()) {
    painter.setPen(QPen(on, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(track.adjusted(-1, -1, 1, 1), 9, 9);
  }
  painter.setPen(isEnabled() ? palette().color(QPalette::WindowText) : QColor(150, 150, 150));
  const int lineHeight = fontMetrics().height();
  // Centres the block of words as a whole, then each word takes one line.
  int top = (height() - lineHeight * int(words_.size())) / 2;
  for (const QString& word : words_) {
    painter.drawText(QRect(42, top, width() - 42, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, word);
    top += lineHeight;
  }
}

}  // namespace optics
