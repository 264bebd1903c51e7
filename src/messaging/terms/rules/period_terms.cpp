#include "messaging/terms/rules/period_terms.h"

#include "core/dates.h"
#include "core/numbers.h"

namespace messaging {

bool isPeriodDue(const QString& key, bool isWeek, QDate day, bool upToDay) {
  const QString year = zeroPadded(day.year() % 100, 2);
  const int number = isWeek ? weekNumber(day) : day.month();
  const QString dayKey = year + zeroPadded(number, 2);
  // A December day of the new year's first week keeps its calendar year in its key, but that week 1 is due as well.
  const QString nextYear = zeroPadded((day.year() + 1) % 100, 2);
  const bool inNewYearsWeek = isWeek && day.month() == 12 && number == 1;
  if (key == dayKey || (inNewYearsWeek && key == nextYear + "01")) return true;
  if (!upToDay) return false;
  // On a January day of the old year's last week no week of the new year has begun, although its key is lower; on a
  // December day of the new year's first week every week of the old year has passed, although its key is higher.
  const bool inOldYearsWeek = isWeek && day.month() == 1 && number > 50;
  return key < (inOldYearsWeek ? year : inNewYearsWeek ? nextYear : dayKey);
}

}  // namespace messaging
