/*
 * Converts days to month and week terms and both to four-digit keys, year before number, so that
 * keys of one century sort by time as text. Weeks take their year from yearWeekOf, as it can
 * differ from the day's around New Year.
 */
#include "core/period_terms.h"

#include <QRegularExpression>

#include "core/dates.h"
#include "core/numbers.h"

namespace {

QString term(char kind, int number, int year) {
  return QString("T") + kind + zeroPadded(number, 2) + '/' + zeroPadded(year % 100, 2);
}

QString key(int year, int number) { return zeroPadded(year % 100, 2) + zeroPadded(number, 2); }

}  // namespace

QString monthTerm(QDate day) { return term('M', day.month(), day.year()); }

QString weekTerm(QDate day) {
  const YearWeek week = yearWeekOf(day);
  return term('K', week.week, week.year);
}

QString periodKey(const QString& term) {
  static const QRegularExpression code(R"(^T([MK])(\d\d)/?(\d\d)$)");
  const QRegularExpressionMatch match = code.match(term.trimmed());
  if (!match.hasMatch()) return {};
  const int number = match.captured(2).toInt();
  int year = match.captured(3).toInt();
  // A week 53 that its year lacks is counted to the year before: "TK53/21" gives "2053". Adding 99
  // turns year 00 into 99.
  if (match.captured(1) == "K" && number > 52 && number > weeksInYear(2000 + year)) year = (year + 99) % 100;
  return key(year, number);
}

QString periodKeyOn(QDate day, bool week) {
  if (!week) return key(day.year(), day.month());
  const YearWeek yearWeek = yearWeekOf(day);
  return key(yearWeek.year, yearWeek.week);
}

bool isWeekTerm(const QString& term) { return term.trimmed().startsWith("TK"); }
