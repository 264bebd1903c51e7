/*
 * Converts between times and heights in an hour grid, and derives captions, week numbers and page
 * ranges from dates.
 */
#include "calendar/planner/rules/grid.h"

#include <algorithm>
#include <cmath>

#include "core/settings.h"

namespace calendar {

HourGrid HourGrid::fromSettings(int extraHours) {
  HourGrid grid;
  const int from = int(oSettingSeek(&Settings::fromhour));
  const int to = int(oSettingSeek(&Settings::tohour));
  // The two hours are taken as a pair or not at all; otherwise the defaults of the struct stay.
  if (to > from && from >= 0 && to <= 24) {
    grid.fromHour = from;
    grid.toHour = to;
  }
  // Widening stops at midnight on both sides: 6 to 20 with 8 extra hours gives 0 to 24.
  grid.fromHour = std::max(0, grid.fromHour - extraHours);
  grid.toHour = std::min(24, grid.toHour + extraHours);
  return grid;
}

double HourGrid::yOf(int minutes) const {
  const double y = (minutes - top()) * hourHeight / 60.0;
  return std::clamp(y, 0.0, height());
}

int HourGrid::minutesAt(double y) const {
  // A count of 0 is treated as 1, which avoids a division by zero.
  const int step = 60 / std::max(1, quarters);
  // The height is cut to one below the bottom, so the lower edge falls in the last part. From 6
  // o'clock with 40 per hour, height 70 is 105 minutes, or 465 after midnight, which half hours
  // round down to 450.
  const int minutes = top() + int(std::floor(std::clamp(y, 0.0, height() - 1) * 60.0 / hourHeight));
  return minutes - minutes % step;
}

QString weekCaption(QDate anyDay) {
  const Period week = weekOf(anyDay);
  return QString("KW %1: %2. - %3. %4 %5")
      .arg(weekNumber(anyDay))
      .arg(week.from.day())
      .arg(week.to.day())
      .arg(monthName(week.to.month()))
      .arg(week.to.year());
}

QString dayCaption(QDate day) { return QString("%1-%2").arg(weekdayName(day)).arg(day.day(), 2, 10, QChar('0')); }

QString longDayCaption(QDate day) {
  return QString("%1, %2. %3 %4").arg(weekdayName(day)).arg(day.day()).arg(monthName(day.month())).arg(day.year());
}

int mondayWeekNumber(QDate day) {
  WeekRule rule = weekRule();
  rule.gnFirstDayOfWeek = 2;
  return weekNumber(day, rule);
}

Period monthPage(QDate anyDay) {
  const QDate first = firstOfMonth(anyDay);
  const QDate last = lastOfMonth(anyDay);
  // Qt counts Monday as 1 and Sunday as 7. May 2026 starts on a Friday, so its page goes back 4
  // days to 27 April, and it ends on Sunday 31 May with nothing added.
  return {first.addDays(1 - first.dayOfWeek()), last.addDays(7 - last.dayOfWeek())};
}

}  // namespace calendar
