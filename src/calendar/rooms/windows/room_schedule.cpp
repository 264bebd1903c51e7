/*
 * Draws a day's or week's room plan as a widget with a ruler on the left, a heading over each
 * column and one label per entry. showColumns stores columns, hours and entries, then has place
 * build the labels as child widgets, while paintEvent draws only the grid behind them. Both take
 * their vertical positions from yOf and work out the column width with the same formula, so a
 * change to one must be made in the other or blocks and headings drift apart. Since positions
 * depend on the widget's size, a resize rebuilds the labels.
 */
#include "calendar/rooms/windows/room_schedule.h"

#include <QLabel>
#include <QPainter>

#include "calendar/planner/rules/shown_rows.h"

namespace calendar {
namespace {

constexpr int rulerWidth = 44;
constexpr int headerHeight = 24;

}  // namespace

RoomSchedule::RoomSchedule() {
  setObjectName("contRaumPlan");
  setMinimumSize(600, 420);
}

void RoomSchedule::showColumns(std::vector<Column> columns, int fromHour, int toHour,
                               const Rows<Raumtermine>& entries) {
  columns_ = std::move(columns);
  fromHour_ = fromHour;
  // Keeps at least one hour on show, since yOf divides by the difference: 8 to 8 becomes 8 to 9.
  toHour_ = std::max(fromHour + 1, toHour);
  entries_ = entries;
  place();
  update();
}

// Minutes since midnight become a pixel row, clamped to the shown hours. At height 420 with hours
// 8 to 18, an hour is (420 - 24 - 1) / 10 = 39.5 pixels, so 9:30 (570) lands at 24 + 59 = 83. The
// 1 taken off keeps the last hour's line, 419, inside the widget.
int RoomSchedule::yOf(int minutes) const {
  const double hour = double(height() - headerHeight - 1) / (toHour_ - fromHour_);
  return headerHeight + int((std::clamp(minutes, fromHour_ * 60, toHour_ * 60) - fromHour_ * 60) * hour / 60);
}

void RoomSchedule::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void RoomSchedule::place() {
  // The blocks are the direct QLabel children, so any other label put straight into this widget
  // would be deleted here too.
  for (QLabel* block : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) delete block;
  if (columns_.empty()) return;
  const int width = (this->width() - rulerWidth - 1) / int(columns_.size());
  int number = 0;
  for (std::size_t index = 0; index < columns_.size(); ++index) {
    const Column& column = columns_[index];
    for (const Row<Raumtermine>& entry : entries_) {
      if (QDate(entry[Raumtermine::datum]) != column.day) continue;
      if (!column.room.isEmpty() && entry[Raumtermine::raum].trimmed().compare(column.room, Qt::CaseInsensitive) != 0)
        continue;
      // An entry without a readable start is put at the first shown hour. One without an end lasts
      // 30 minutes, and one whose end lies before or close to its start is stretched to 15.
      const int from = minutesOf(entry[Raumtermine::timevon]).value_or(fromHour_ * 60);
      const int to = std::max(from + 15, minutesOf(entry[Raumtermine::timebis]).value_or(from + 30));
      // Drops entries wholly outside the hours; without this, yOf would clamp them to an edge and
      // show them there.
      if (to <= fromHour_ * 60 || from >= toHour_ * 60) continue;
      auto* block =
          new QLabel(entry[Raumtermine::timevon] + "  " + entry[Raumtermine::kundename].trimmed() + "\n" +
                         entry[Raumtermine::terminart].trimmed() + "  " + entry[Raumtermine::employ].trimmed(),
                     this);
      block->setObjectName(QString("contRaumTermin%1").arg(++number));
      block->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      block->setWordWrap(true);
      block->setStyleSheet(QString("background:%1; border:1px solid %2; padding:1px;")
                               .arg(column.colour.lighter(130).name(), column.colour.darker(130).name()));
      // The height is at least 16 pixels so that a line stays legible: 15 minutes at 39.5 pixels
      // an hour would give under 10.
      block->setGeometry(rulerWidth + int(index) * width + 2, yOf(from) + 1, width - 4,
                         std::max(16, yOf(to) - yOf(from) - 1));
      block->setToolTip(block->text());
      block->show();
    }
  }
}

void RoomSchedule::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (columns_.empty()) return;
  const int width = (this->width() - rulerWidth - 1) / int(columns_.size());
  painter.setPen(QColor(154, 192, 214));
  for (int hour = fromHour_; hour <= toHour_; ++hour) {
    const int y = yOf(hour * 60);
    painter.drawLine(rulerWidth, y, this->width(), y);
    // The closing hour gets its line but no caption, as there is no space below it.
    if (hour < toHour_)
      painter.drawText(QRect(2, y + 2, rulerWidth - 6, 14), QString("%1:00").arg(hour, 2, 10, QChar('0')));
  }
  for (std::size_t index = 0; index < columns_.size(); ++index) {
    const QRect head(rulerWidth + int(index) * width, 0, width, headerHeight);
    painter.fillRect(head, columns_[index].colour);
    painter.setPen(QColor(154, 192, 214));
    painter.drawRect(head.adjusted(0, 0, -1, -1));
    painter.drawLine(head.left(), headerHeight, head.left(), height());
    painter.setPen(Qt::black);
    painter.drawText(head, Qt::AlignCenter, columns_[index].caption);
  }
}

}  // namespace calendar
