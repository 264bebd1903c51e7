/*
 * Builds the hour and minute cells and turns clicks into a time text of the form HH:mm. Both forms
 * of open bind a target, tidy its time and show the picker; the pick methods join the clicked part
 * to the other half of the present time and hand the result to the write callback. With a field
 * bound, that present time is read from its text at each pick, otherwise from time_. Whether the
 * target still takes input is tested on opening, before each pick, on the target's own events and
 * on each refresh.
 */
#include "calendar/appointments/windows/time_picker.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>

#include "core/clock.h"
#include "frame/controls/input.h"
#include "frame/controls/text_box.h"
#include "frame/refresh.h"
#include "frame/ui.h"

namespace calendar {
namespace {

const char* restingHour = "background: rgb(255,255,255);";
const char* restingMinute = "background: rgb(239,245,248);";
const char* picked = "background: rgb(182,210,224);";

QString twoDigits(int number) { return QString("%1").arg(number, 2, 10, QChar('0')); }

// At least two characters are required, so for an hour 07 passes, while 7 is too short and 24 lies
// above 23.
bool validPart(const QString& text, int highest) {
  bool number = false;
  const int value = text.toInt(&number);
  return text.size() >= 2 && number && value >= 0 && value <= highest;
}

/// A hour or minute label: bold and red under the pointer.
class PickLabel : public QLabel {
 public:
  PickLabel(const QString& text, std::function<void()> picked) : QLabel(text), picked_(std::move(picked)) {
    setAlignment(Qt::AlignCenter);
    setMinimumWidth(26);
  }

 protected:
  // Acts on the press of whichever mouse button, without waiting for the release.
  void mousePressEvent(QMouseEvent*) override { picked_(); }
  void enterEvent(QEnterEvent*) override { setHover(true); }
  void leaveEvent(QEvent*) override { setHover(false); }

 private:
  void setHover(bool over) {
    // Only weight and text colour change here. The background comes from the style sheet, so
    // hovering leaves the mark of a picked cell alone.
    QFont shown = font();
    shown.setBold(over);
    setFont(shown);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, over ? QColor(255, 0, 0) : QColor(0, 0, 0));
    setPalette(colours);
  }
  std::function<void()> picked_;
};

}  // namespace

TimePicker::TimePicker(QWidget* window) : QFrame(window) {
  setObjectName("contTime");
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setSpacing(1);
  for (int hour = 0; hour < 24; ++hour) {
    // The hour is captured by value, since the loop variable is gone by the time of a click.
    auto* cell = new PickLabel(QString::number(hour), [this, hour] { pickHour(hour); });
    cell->setObjectName(QString("lblHour%1").arg(hour));
    cell->setStyleSheet(restingHour);
    hours_ << cell;
    // Twelve cells go to a row: hour 13 lies in row 1, column 1. The minutes start at row 2, so
    // minute 37 lies in row 5, column 1.
    grid->addWidget(cell, hour / 12, hour % 12);
  }
  for (int minute = 0; minute < 60; ++minute) {
    auto* cell = new PickLabel(":" + twoDigits(minute), [this, minute] { pickMinute(minute); });
    cell->setObjectName("lblMin" + twoDigits(minute));
    cell->setStyleSheet(restingMinute);
    minutes_ << cell;
    grid->addWidget(cell, 2 + minute / 12, minute % 12);
  }
  hide();
  // A control locked by its window's conditions, a grid too, closes the picker with the next refresh.
  ui::track(this, [this] {
    if (isVisible() && !targetOpen()) hide();
  });
}

bool TimePicker::targetOpen() const {
  if (!anchor_ || !anchor_->isEnabled() || !anchor_->isVisible()) return false;
  // Climbs from the anchor to the nearest Input, going no further than the window, and takes its
  // lock as the answer. A target without an Input around it counts as open.
  for (const QWidget* widget = anchor_; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
    if (const auto* input = dynamic_cast<const Input*>(widget)) return !input->isLocked();
  }
  return true;
}

void TimePicker::watch(QWidget* anchor) {
  // The old target is let go first, so that its events no longer reach the picker. watched_ is
  // null once that widget has been destroyed.
  if (watched_) watched_->removeEventFilter(this);
  watched_ = anchor;
  anchor->installEventFilter(this);
}

bool TimePicker::eventFilter(QObject* watched, QEvent* event) {
  // A field made read-only by a tick beside it closes the picker at once.
  switch (event->type()) {
    case QEvent::ReadOnlyChange:
    case QEvent::EnabledChange:
    case QEvent::Hide:
      if (watched == watched_ && isVisible() && !targetOpen()) hide();
      break;
    default: break;
  }
  // False lets the event go on to the widget; the filter just listens.
  return false;
}

QString TimePicker::checkedTime(const QString& text) {
  const QString plain = text.trimmed();
  const QString hour = plain.left(2);
  const QString minute = plain.mid(3, 2);
  // At 16:45 the text 24:10 becomes 16:10, 09:75 becomes 09:30 and an empty text becomes 16:30.
  const int minuteNow = now().time().minute();
  return (validPart(hour, 23) ? hour : twoDigits(now().time().hour())) + ':' +
         (validPart(minute, 59) ? minute : (minuteNow >= 30 ? QString("30") : QString("00")));
}

void TimePicker::open(TextBox* field, std::function<void(const QString&)> write, int offset) {
  field_ = field;
  anchor_ = field;
  write_ = std::move(write);
  time_ = checkedTime(field->text());
  // The test follows the assignment because targetOpen reads anchor_. hide() also closes a picker
  // still showing for an earlier target.
  if (!targetOpen()) return hide();
  watch(field);
  showBelow(field, QPoint(offset, field->height() + 1));
}

void TimePicker::open(QWidget* anchor, const QRect& area, const QString& time,
                      std::function<void(const QString&)> write) {
  // There is no field to read back from, so current() answers from time_, which each pick updates.
  field_ = nullptr;
  anchor_ = anchor;
  write_ = std::move(write);
  time_ = checkedTime(time);
  if (!targetOpen()) return hide();
  watch(anchor);
  showBelow(anchor, area.bottomLeft() + QPoint(0, 1));
}

void TimePicker::showBelow(QWidget* anchor, QPoint point) {
  markHour(time_.left(2).toInt());
  markMinute(time_.right(2).toInt());
  // The size must be settled before the clamp, which uses width(). In a window 800 wide, a picker
  // 400 wide that should stand at 600 moves to 400; one wider than the window starts at 0.
  adjustSize();
  const QPoint below = anchor->mapTo(parentWidget(), point);
  move(std::max(0, std::min(below.x(), parentWidget()->width() - width())), below.y());
  raise();
  show();
}

void TimePicker::markHour(int hour) {
  for (int index = 0; index < hours_.size(); ++index)
    hours_[index]->setStyleSheet(index == hour ? picked : restingHour);
}

void TimePicker::markMinute(int minute) {
  for (int index = 0; index < minutes_.size(); ++index)
    minutes_[index]->setStyleSheet(index == minute ? picked : restingMinute);
}

QString TimePicker::current() const { return field_ ? checkedTime(field_->text()) : time_; }

void TimePicker::pickHour(int hour) {
  if (!targetOpen()) return hide();
  markHour(hour);
  // With 14:30 in the field, hour 9 gives 09 plus :30. The picker stays open so that a minute can
  // follow.
  time_ = twoDigits(hour) + current().mid(2);
  if (write_) write_(time_);
  if (anchor_) anchor_->setFocus();
}

void TimePicker::pickMinute(int minute) {
  if (!targetOpen()) return hide();
  markMinute(minute);
  // The first three characters keep the hour and the colon: 14:30 with minute 5 becomes 14:05.
  time_ = current().left(3) + twoDigits(minute);
  if (write_) write_(time_);
  hide();
  if (anchor_) anchor_->setFocus();
}

}  // namespace calendar
