#pragma once

#include <QCalendarWidget>

#include "frame/controls/input.h"

/// A German month calendar with the shop's weeks, in which today is marked.
class MonthCalendar : public Chained<MonthCalendar, QCalendarWidget> {
 public:
  /// On today when the date is empty.
  explicit MonthCalendar(const QString& name, QDate date = {});

  MonthCalendar* onDateClick(std::function<void(QDate)> handler);
  /// A double click on a day, or Enter.
  MonthCalendar* onDateDblClick(std::function<void(QDate)> handler);

  /// Room for all six weeks: the base class counts rows, columns and the navigation bar, but not the frame that the
  /// style sheet draws around the table of days, so a layout that gave it no more would cut off the last week.
  QSize minimumSizeHint() const override;
  QSize sizeHint() const override { return minimumSizeHint(); }

 protected:
  void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
};
