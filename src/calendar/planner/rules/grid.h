#pragma once

#include <QString>

#include "core/dates.h"

namespace calendar {

/// The hours that a time grid shows, and how high an hour is drawn.
struct HourGrid {
  int fromHour = 6;
  int toHour = 20;
  double hourHeight = 40;
  int quarters = 2;  // parts of an hour that a pointer snaps to: 2 half hours, 4 quarters
  /// The times at the top and the bottom of a cell, minutes after midnight, where a cell covers only part of the
  /// hours (the extended day view's open hours); -1 for the whole grid.
  int topMinute = -1;
  int bottomMinute = -1;

  /// `[PlusDefaults]` `fromhour` and `tohour`, read again, widened by some hours at each end. A `tohour` not above
  /// `fromhour` gives 6 to 20.
  static HourGrid fromSettings(int extraHours = 0);
  int hours() const { return toHour - fromHour; }
  int top() const { return topMinute >= 0 ? topMinute : fromHour * 60; }
  int bottom() const { return bottomMinute >= 0 ? bottomMinute : toHour * 60; }
  /// The height of a cell.
  double height() const { return (bottom() - top()) * hourHeight / 60.0; }
  /// The height of a time in minutes after midnight within a cell, cut to it.
  double yOf(int minutes) const;
  /// The time under a height, rounded down to the grid's parts of an hour.
  int minutesAt(double y) const;
};

/// "KW 53: 28. - 3. Januar 2027": the week's number, its first and last day, the last day's month and year.
QString weekCaption(QDate anyDay);
/// "Montag-15".
QString dayCaption(QDate day);
/// "Donnerstag, 21. Mai 2026".
QString longDayCaption(QDate day);
/// The number of a week that runs from Monday to Sunday, as the rows of a month page and the planner's day view do:
/// the shop's first-week rule with weeks from Monday, whichever first day the shop counts its weeks from.
int mondayWeekNumber(QDate day);
/// The days of a month page: whole weeks from Monday to Sunday around the month.
Period monthPage(QDate anyDay);

}  // namespace calendar
