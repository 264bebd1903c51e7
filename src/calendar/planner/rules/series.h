#pragma once

#include <QDate>

#include "data/row.h"
#include "data/tables/calendar/termin.h"

namespace calendar {

/// 1 Monday to 7 Sunday for an English or German two-letter day code; 0 for any other text.
int weekdayOfCode(QStringView code);
/// The day of the month on which the ordinal weekday of a BYDAY text ("3MO", "-2FR", "BYDAY=1DI") falls; 0 when the
/// month has no such day or the text names none.
int ordinalWeekday(int month, int year, QString byday);
/// Whole calendar months from one date to a later one, days ignored; 0 unless the later one is at least a day later.
int monthsBetween(QDate earlier, QDate later);
/// The interval of a series ("INTERVAL=2"); 1 when it is empty or reads as 0.
int seriesInterval(const Row<Termin>& row);

/// Whether an appointment is shown on a day: a plain one on each day of its range (in either order of its dates), a
/// series on each day on which its rule has an occurrence. Removed days are not looked at here.
bool occursOn(const Row<Termin>& row, QDate day);

}  // namespace calendar
