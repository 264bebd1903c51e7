/*
 * Draws a month as rows of names with a cell for each day, and lets the user drag the whole widget
 * about in its parent. showBars sets the rows and the month's length, which size, painting and hit
 * testing then read. Painting and mouse presses both take a bar's rectangle from barArea, so the
 * area drawn as a bar is the one that refuses a drag.
 */
#include "staff/worktime/windows/vacation_overview.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/clock.h"
#include "core/dates.h"
#include "frame/theme.h"

namespace staff {
namespace {

constexpr int nameWidth = 170;
constexpr int rowHeight = 26;
constexpr int dayWidth = 24;
constexpr int top = 24;

}  // namespace

VacationOverview::VacationOverview() {
  setObjectName("conturlauboverview");
  setCursor(Qt::OpenHandCursor);
}

void VacationOverview::showBars(const std::vector<VacationBar>& bars, int daysInMonth) {
  bars_ = bars;
  // Rows above the limit are cut off; the minimum keeps resize from padding a shorter list with
  // empty bars.
  bars_.resize(std::min<size_t>(bars_.size(), overviewRows));
  days_ = daysInMonth;
  updateGeometry();
  adjustSize();
  update();
}

QSize VacationOverview::sizeHint() const {
  // The width allows for 31 days in any month, 170 + 31 * 24 + 12 = 926, so it does not jump
  // between months. An empty list still gets the height of one row, 24 + 26 + 10 = 60.
  return {nameWidth + 31 * dayWidth + 12, top + int(std::max<size_t>(bars_.size(), 1)) * rowHeight + 10};
}

QRect VacationOverview::barArea(int row) const {
  // Row 2 of a 30-day month starts at x 170 and y 24 + 52 + 4 = 80, and is 720 wide and 18 high.
  return {nameWidth, top + row * rowHeight + 4, days_ * dayWidth, rowHeight - 8};
}

void VacationOverview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setPen(QColor("#b8c4d0"));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  const int height = top + int(bars_.size()) * rowHeight;
  for (int day = 1; day <= days_; ++day) {
    const int x = nameWidth + (day - 1) * dayWidth;
    painter.setPen(QColor("#dfe6ee"));
    painter.drawLine(x, top - 4, x, height);
    painter.setPen(theme().gnBlue03);
    painter.drawText(QRect(x, 2, dayWidth, top - 6), Qt::AlignCenter, QString::number(day));
  }
  for (size_t row = 0; row < bars_.size(); ++row) {
    const VacationBar& bar = bars_[row];
    painter.setPen(Qt::black);
    painter.drawText(QRect(8, top + int(row) * rowHeight, nameWidth - 12, rowHeight), Qt::AlignVCenter | Qt::AlignLeft,
                     bar.name);
    const QRect area = barArea(int(row));
    painter.fillRect(area, QColor("#f2f5f8"));
    // Days count from 1 and leave a pixel free on both sides: day 3 is filled from x 170 + 48 + 1
    // = 219, 22 wide.
    for (const int day : bar.days)
      painter.fillRect(QRect(area.left() + (day - 1) * dayWidth + 1, area.top(), dayWidth - 2, area.height()),
                       bar.colour);
  }
}

void VacationOverview::mousePressEvent(QMouseEvent* event) {
  for (size_t row = 0; row < bars_.size(); ++row)
    if (barArea(int(row)).contains(event->position().toPoint())) return;
  grab_ = event->position().toPoint();
  dragging_ = true;
}

void VacationOverview::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  // The event position is relative to the widget, which itself moves. Grabbed at x 10 with the
  // pointer now at 15, it moves 5 to the right, and the pointer is over x 10 again.
  move(pos() + event->position().toPoint() - grab_);
}

void VacationOverview::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

ComboBox* vacationMonthChooser(std::function<void()> seturlaub) {
  Choices choices;
  for (int month = 1; month <= 12; ++month) choices.push_back({QString::number(month), shopMonthName(month)});
  return ui::comboInput("combofilialen", choices)
      ->withValue(QString::number(today().month()))
      ->onChange(std::move(seturlaub));
}

}  // namespace staff
