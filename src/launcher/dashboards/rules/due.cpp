/*
 * Translates the day views of a work list into a date, a caption and a query condition, all
 * reckoned from today.
 */
#include "launcher/dashboards/rules/due.h"

#include "core/clock.h"
#include "core/dates.h"

namespace launcher {

QDate dayOf(Due due) { return today().addDays(due == Due::Tomorrow ? 1 : due == Due::DayAfterTomorrow ? 2 : 0); }

QString captionOf(Due due) {
  // Indexed by Due, so both must keep the same sequence.
  static const QStringList names{"Alle", "bis Heute", "Heute", "Morgen", "Übermorgen"};
  return due == Due::Any ? names[0] : QString("%1 (%2)").arg(names[int(due)], weekdayName(dayOf(due)));
}

Condition isDue(const FieldOf<QDate>& field, Due due) {
  // An empty condition restricts nothing.
  if (due == Due::Any) return {};
  return due == Due::UpToToday ? field <= today() : field == dayOf(due);
}

}  // namespace launcher
