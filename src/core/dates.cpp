/*
 * Formats and reads German dates, names months and billing periods, and counts calendar weeks. All
 * week functions rest on weekOf, which finds the first day of a week: the start of a year's first
 * week comes from it, and week numbers are counted from that start. The current date, needed to
 * complete typed years, comes from the program's clock, so a fixed clock governs it too.
 */
#include "core/dates.h"

#include <QLocale>
#include <QRegularExpression>

#include "core/clock.h"
#include "core/numbers.h"
#include "core/variants.h"

namespace {

// In 2026, "36" is 2036, but "37" would be more than ten years ahead and becomes 1937. No year
// means the current one.
int fullYear(const QString& typed) {
  if (typed.isEmpty()) return today().year();
  if (typed.size() == 4) return typed.toInt();
  const int year = today().year() / 100 * 100 + typed.toInt();
  return year > today().year() + 10 ? year - 100 : year;
}

QDate startOfFirstWeek(int year, WeekRule rule) {
  // The January day that is sure to lie in the first week: the 1st itself, the 4th for a week with
  // four days in the year, the 7th for a whole week. Other codes count as 2.
  const int dayInFirstWeek = rule.gnFirstWeek == 1 ? 1 : rule.gnFirstWeek == 3 ? 7 : 4;
  return weekOf({year, 1, dayInFirstWeek}, rule).from;
}

}  // namespace

QString formatDate(QDate date) {
  // By hand: a list or a planner of many rows formats thousands of dates, and a format text is read anew each time.
  const int year = date.year();
  // The digits below are laid out for four-digit years; the rest, including the empty date, goes
  // to Qt.
  if (!date.isValid() || year < 1000 || year > 9999) return date.toString("dd.MM.yyyy");
  const int day = date.day();
  const int month = date.month();
  const char16_t text[] = {
      char16_t(u'0' + day / 10),    char16_t(u'0' + day % 10),        u'.',
      char16_t(u'0' + month / 10),  char16_t(u'0' + month % 10),      u'.',
      char16_t(u'0' + year / 1000), char16_t(u'0' + year / 100 % 10), char16_t(u'0' + year / 10 % 10),
      char16_t(u'0' + year % 10)};
  return QString(reinterpret_cast<const QChar*>(text), 10);
}
QString compactDate(QDate date) { return date.toString("yyyyMMdd"); }

std::optional<QDate> parseDate(QStringView text) {
  static const QRegularExpression separated(R"(^(\d{1,2})[.,/-](\d{1,2})(?:[.,/-](\d{4}|\d{2})?)?$)");
  static const QRegularExpression packed(R"(^(\d{2})(\d{2})(\d{4}|\d{2})?$)");
  const QString typed = text.toString().remove(' ');
  // Holds for an empty text and for one of dots only, such as a date mask left blank.
  if (typed.count('.') == typed.size()) return QDate();
  auto match = separated.match(typed);
  if (!match.hasMatch()) match = packed.match(typed);
  // If neither pattern matched, the captures are empty, day and month become 0, and the date is
  // invalid.
  const QDate date(fullYear(match.captured(3)), match.captured(2).toInt(), match.captured(1).toInt());
  if (!date.isValid() || date.year() < 1000) return std::nullopt;
  return date;
}

QString monthName(int month) { return QLocale(QLocale::German).monthName(month); }
QString shopMonthName(int month) {
  return month == 1 && shopCountry() == Country::Austria ? QString("Jänner") : monthName(month);
}
QString billingPeriodCode(int month) {
  return zeroPadded(month, 2) + '_' + (month == 1 ? QString("JÄNNER") : monthName(month).toUpper());
}
QString billingPeriodName(const QString& code) {
  const QString text = code.trimmed();
  const bool coded = text.size() > 3 && text[0].isDigit() && text[1].isDigit() && text[2] == '_';
  if (!coded) return text;
  const int month = text.left(2).toInt();
  // Only 01 to 12 are months; for "21_1 QUARTAL" the text after the underscore is the name.
  return month >= 1 && month <= 12 ? shopMonthName(month).toUpper() : text.mid(3);
}

QString weekdayName(QDate date) { return QLocale(QLocale::German).dayName(date.dayOfWeek()); }
QDate firstOfMonth(QDate date) { return {date.year(), date.month(), 1}; }
QDate lastOfMonth(QDate date) { return {date.year(), date.month(), date.daysInMonth()}; }

int completedYears(QDate birth, QDate on) {
  if (!birth.isValid()) return 0;
  // Counts as 1 in the subtraction: born 15.03.1980, one is 39 on 14.03.2020. Someone born on 29
  // February completes the year on 1 March when there is no such day.
  const bool beforeBirthday = std::pair(on.month(), on.day()) < std::pair(birth.month(), birth.day());
  return on.year() - birth.year() - beforeBirthday;
}

WeekRule& weekRule() {
  static WeekRule rule;
  return rule;
}

Period weekOf(QDate date, WeekRule rule) {
  // Turns the setting's code into Qt's weekday, with Sunday as 0 instead of 7; the modulo below
  // makes both the same. With weeks from Saturday (6), a Wednesday (3) goes back (3 - 6 + 7) % 7 =
  // 4 days.
  const int firstDay = rule.gnFirstDayOfWeek == 0 ? Qt::Monday : rule.gnFirstDayOfWeek - 1;
  const QDate start = date.addDays(-((date.dayOfWeek() - firstDay + 7) % 7));
  return {start, start.addDays(6)};
}

int weekNumber(QDate date, WeekRule rule) { return yearWeekOf(date, rule).week; }

YearWeek yearWeekOf(QDate date, WeekRule rule) {
  if (!date.isValid()) return {};
  // Begins a year ahead because the last days of December may already lie in the next year's first
  // week. For 1 January 2027 it goes down to 2026, whose first week starts on 29 December 2025;
  // 368 / 7 + 1 is week 53.
  int year = date.year() + 1;
  while (date < startOfFirstWeek(year, rule)) --year;
  return {year, int(startOfFirstWeek(year, rule).daysTo(date) / 7) + 1};
}

// The day before the next year's first week lies in this year's last week.
int weeksInYear(int year, WeekRule rule) { return yearWeekOf(startOfFirstWeek(year + 1, rule).addDays(-1), rule).week; }
