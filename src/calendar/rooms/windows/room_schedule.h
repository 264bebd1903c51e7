#pragma once

#include <QColor>
#include <QDate>
#include <QWidget>

#include "data/session.h"
#include "data/tables/calendar/raumtermine.h"

namespace calendar {

/// The drawing of the room planner: one column for each room of a day, or for each day of one room's week, over the
/// hours from `fromHour` to `toHour`, with the entries as labelled blocks.
class RoomSchedule : public QWidget {
 public:
  struct Column {
    QString caption;
    QColor colour;
    QDate day;
    QString room;  // empty: every room of the day
  };

  RoomSchedule();
  void showColumns(std::vector<Column> columns, int fromHour, int toHour, const Rows<Raumtermine>& entries);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void place();
  int yOf(int minutes) const;

  std::vector<Column> columns_;
  int fromHour_ = 8;
  int toHour_ = 18;
  Rows<Raumtermine> entries_;
};

}  // namespace calendar
