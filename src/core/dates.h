#pragma once

#include <QDate>
#include <optional>

// German dates and calendar weeks. The empty date is the invalid QDate; it sorts before all others.

/// "24.12.2026"; empty for the empty date.
QString formatDate(QDate date);
/// "20261224"; empty for the empty date.
QString compactDate(QDate date);
/// Reads what staff type: "24.12.2026", "24.12.26", "24.12.", "241226", "24122026". A blank text is the empty date;
/// anything else that is no date gives nothing. A two-digit year lies at most ten years ahead.
std::optional<QDate> parseDate(QStringView text);

/// "Dezember" for 12.
QString monthName(int month);
/// The month's name as the shop's country writes it, wherever a month is offered or printed: "Jänner" in Austria,
/// "Januar" elsewhere.
QString shopMonthName(int month);
/// The stored code of an insurer billing period of one month: "01_JÄNNER" to "12_DEZEMBER", the same in every
/// country, since claims keep it.
QString billingPeriodCode(int month);
/// The name of an insurer billing period from its stored code: "OKTOBER" for "10_OKTOBER", a month's as the shop's
/// country writes it ("JANUAR" for "01_JÄNNER" in Germany), "1 QUARTAL" for "21_1 QUARTAL". A text that is no such
/// code stays as it is.
QString billingPeriodName(const QString& code);
/// "Donnerstag".
QString weekdayName(QDate date);
QDate firstOfMonth(QDate date);
QDate lastOfMonth(QDate date);
/// The age on a day in completed years; 0 without a birth date.
int completedYears(QDate birth, QDate on);

/// The days from `from` to `to`, both included.
struct Period {
  QDate from;
  QDate to;

  static Period monthOf(QDate date) { return {firstOfMonth(date), lastOfMonth(date)}; }
  static Period year(int year) { return {{year, 1, 1}, {year, 12, 31}}; }
  bool contains(QDate date) const { return from <= date && date <= to; }
  bool operator==(const Period&) const = default;
};

/// How weeks are counted, in the codes of the settings onFirstWeek and onFirstDayofWeek.
struct WeekRule {
  /// 1: the week of 1 January is the first; 2: the first with four days in the year; 3: the first whole week.
  int gnFirstWeek = 2;
  /// 1 Sunday, 2 Monday ... 7 Saturday.
  int gnFirstDayOfWeek = 2;
};

/// The shop's rule, which the main window takes from the settings.
WeekRule& weekRule();
Period weekOf(QDate date, WeekRule rule = weekRule());
int weekNumber(QDate date, WeekRule rule = weekRule());
/// A calendar week and the year it belongs to, which is not the calendar year of all its days: 1 January 2027 lies in
/// week 53 of 2026.
struct YearWeek {
  int year = 0;
  int week = 0;
  bool operator==(const YearWeek&) const = default;
};
YearWeek yearWeekOf(QDate date, WeekRule rule = weekRule());
/// 52 or 53.
int weeksInYear(int year, WeekRule rule = weekRule());
