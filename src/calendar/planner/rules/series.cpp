/*
 * Decides on which days a `Termin` row stands, working from the texts of its rule each time and
 * storing no occurrences. `occursOn` is the entry point: it handles plain date ranges and daily
 * and yearly series itself and passes the others to `weeklyOn` and `monthlyOn`. These two rely on
 * its check that the day is not before the begin. Rule texts are read through `withoutPrefix`, so
 * they work with or without their "BYDAY=" style prefix and in any letter case.
 */
#include "calendar/planner/rules/series.h"

#include <QRegularExpression>

namespace calendar {
namespace {

QString withoutPrefix(QString text, QStringView prefix) {
  text.remove(' ');
  if (text.startsWith(prefix, Qt::CaseInsensitive)) text.remove(0, prefix.size());
  return text.toUpper();
}

QList<int> numbersOf(const QString& text, QStringView prefix) {
  QList<int> numbers;
  // Parts that are not whole numbers are dropped silently: "1,x;15" gives 1 and 15.
  for (const QString& part : withoutPrefix(text, prefix).split(QRegularExpression("[,;]"), Qt::SkipEmptyParts)) {
    bool ok = false;
    if (const int number = part.toInt(&ok); ok) numbers << number;
  }
  return numbers;
}

/// The weekdays of a weekly series: always its start weekday, and the days that its rule names when it names two or
/// more; a single code changes nothing.
QList<int> weeklyDays(const Row<Termin>& row) {
  QList<int> days{QDate(row[Termin::begindat]).dayOfWeek()};
  QList<int> named;
  for (const QString& code : withoutPrefix(row[Termin::byday], u"BYDAY=").split(',', Qt::SkipEmptyParts)) {
    // Only the last two letters count, so an ordinal in front, as in "1MO", is ignored in a weekly
    // rule.
    if (const int day = weekdayOfCode(code.right(2))) named << day;
  }
  if (named.size() >= 2) days << named;
  return days;
}

// An end on or before the begin, or an invalid one, which compares lower than every valid date,
// leaves the series open-ended.
bool hasEnd(const Row<Termin>& row) { return QDate(row[Termin::enddat]) > QDate(row[Termin::begindat]); }

bool withinEnd(const Row<Termin>& row, QDate day) { return !hasEnd(row) || day <= QDate(row[Termin::enddat]); }

bool monthlyOn(const Row<Termin>& row, QDate day) {
  const QDate begin = row[Termin::begindat];
  if (monthsBetween(begin, day) % seriesInterval(row) != 0) return false;
  const QString byday = withoutPrefix(row[Termin::byday], u"BYDAY=");
  if (!withinEnd(row, day)) return false;
  // A day that the month lacks, such as 31 in April, is skipped and not moved; without any day
  // number the series never occurs.
  if (byday.isEmpty()) return numbersOf(row[Termin::bymonthday], u"BYMONTHDAY=").contains(day.day());
  // A weekday without an ordinal means each such weekday of the month. An unknown code gives 0,
  // which no `dayOfWeek` equals.
  if (byday.size() == 2) return weekdayOfCode(byday) == day.dayOfWeek();
  return ordinalWeekday(day.month(), day.year(), byday) == day.day();
}

bool weeklyOn(const Row<Termin>& row, QDate day) {
  const QDate begin = row[Termin::begindat];
  // Weeks are counted from Monday to Monday. For a begin on Wednesday, the Monday 5 days later is
  // already in week 1, so an interval of 2 skips it; dividing the plain 5 days by 7 would give
  // week 0.
  const qint64 weeks = begin.addDays(1 - begin.dayOfWeek()).daysTo(day.addDays(1 - day.dayOfWeek())) / 7;
  return withinEnd(row, day) && weeks % seriesInterval(row) == 0 && weeklyDays(row).contains(day.dayOfWeek());
}

}  // namespace

int weekdayOfCode(QStringView code) {
  static const QStringList english{"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
  static const QStringList german{"MO", "DI", "MI", "DO", "FR", "SA", "SO"};
  const QString upper = code.toString().toUpper();
  if (const qsizetype at = english.indexOf(upper); at >= 0) return int(at) + 1;
  if (const qsizetype at = german.indexOf(upper); at >= 0) return int(at) + 1;
  return 0;
}

int ordinalWeekday(int month, int year, QString byday) {
  byday = withoutPrefix(byday, u"BYDAY=");
  if (byday.size() < 3) return 0;
  const int weekday = weekdayOfCode(byday.right(2));
  const bool fromEnd = byday.startsWith('-');
  const int ordinal = byday.mid(fromEnd ? 1 : 0, 1).toInt();
  const QDate first(year, month, 1);
  if (weekday == 0 || ordinal < 1 || !first.isValid()) return 0;
  const int days = first.daysInMonth();
  int count = 0;
  // Walks from the chosen end of the month and counts matching weekdays. In a 30-day month that
  // begins on a Monday, "3MO" gives 15, "-1MO" gives 29 and "5WE" gives 0.
  for (int step = 0; step < days; ++step) {
    const int day = fromEnd ? days - step : step + 1;
    if (QDate(year, month, day).dayOfWeek() == weekday && ++count == ordinal) return day;
  }
  return 0;
}

int monthsBetween(QDate earlier, QDate later) {
  if (!earlier.isValid() || !later.isValid() || later <= earlier) return 0;
  return 12 * (later.year() - earlier.year()) + later.month() - earlier.month();
}

int seriesInterval(const Row<Termin>& row) {
  const QList<int> numbers = numbersOf(row[Termin::intervall], u"INTERVAL=");
  // The result is at least 1, which the callers need because they use it as a divisor.
  return numbers.isEmpty() || numbers.first() < 1 ? 1 : numbers.first();
}

bool occursOn(const Row<Termin>& row, QDate day) {
  const QDate begin = row[Termin::begindat];
  const QDate end = row[Termin::enddat];
  const QString freq = row[Termin::freq].trimmed().toUpper();
  if (freq.isEmpty() || !begin.isValid()) {
    const QDate last = end.isValid() ? end : begin;
    return std::min(begin, last) <= day && day <= std::max(begin, last);
  }
  if (day < begin) return false;
  if (freq == "DAILY") return withinEnd(row, day) && begin.daysTo(day) % seriesInterval(row) == 0;
  if (freq == "WEEKLY") return weeklyOn(row, day);
  if (freq == "MONTHLY") return monthlyOn(row, day);
  // A series that begins on 29 February occurs only in leap years.
  if (freq == "YEARLY") return withinEnd(row, day) && day.day() == begin.day() && day.month() == begin.month();
  return false;
}

}  // namespace calendar
