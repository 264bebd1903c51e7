/*
 * Reckons with appointment times kept as "HH:MM" text and sorts order numbers into kinds by their
 * size. Hours and minutes are taken by their position in the text, so the arithmetic relies on two
 * digits each, the form that `correctedTime` gives to typed input. Comparisons go through
 * `timeNumber`, which keeps the order of the clock: 09:30 is 930, 10:00 is 1000.
 */
#include "calendar/appointments/rules/appointment_times.h"

#include <QStringList>

#include "core/clock.h"

namespace calendar {
namespace {

QString twoDigits(int number) { return QString("%1").arg(number, 2, 10, QChar('0')); }

}  // namespace

QString minzu(const QString& time, int minutes) {
  const QString plain = time.trimmed();
  int hour = plain.left(2).toInt();
  int minute = plain.right(2).toInt() + minutes;
  // One carry is enough while `minutes` is below 60: 09:50 and 14 make minute 64, hence 10:04.
  if (minute >= 60) {
    minute -= 60;
    ++hour;
  }
  return twoDigits(hour) + ':' + twoDigits(minute);
}

QString endAfter(const QString& begin, int minutes) {
  const QString end = minzu(begin, minutes);
  return timeNumber(end) > 2359 ? QString("23:59") : end;
}

QString nexttime(const QString& time) {
  const QString plain = time.trimmed();
  const int hour = plain.left(2).toInt();
  const QString minutes = plain.mid(3, 2);
  return hour >= 23 ? "23:" + minutes : twoDigits(hour + 1) + ':' + minutes;
}

QString halfHourBelow(QTime moment) { return twoDigits(moment.hour()) + (moment.minute() >= 30 ? ":30" : ":00"); }

QString correctedTime(const QString& typed) {
  const QString text = typed.trimmed();
  if (text.isEmpty()) return text;
  const QStringList parts = text.split(':');
  bool hourOk = false;
  bool minuteOk = false;
  const int hour = parts.value(0).toInt(&hourOk);
  const int minute = parts.value(1).toInt(&minuteOk);
  // A single digit is no hour here: "9:15" takes the present hour and keeps minute 15. 24 passes,
  // so "24:00" stays as typed.
  const bool validHour = hourOk && parts.value(0).size() == 2 && hour >= 0 && hour <= 24;
  const bool validMinute = minuteOk && parts.value(1).size() == 2 && minute >= 0 && minute <= 59;
  return twoDigits(validHour ? hour : now().time().hour()) + ':' + twoDigits(validMinute ? minute : 0);
}

int timeNumber(const QString& time) {
  QString digits = time.trimmed();
  digits.remove(':');
  bool number = false;
  const int value = digits.toInt(&number);
  return number ? value : -1;
}

bool endsBeforeBegin(QDate beginDay, const QString& begin, QDate endDay, const QString& end) {
  if (endDay != beginDay) return endDay < beginDay;
  // An empty end counts as -1 and so lies before a begin such as 09:00 (900).
  return !begin.trimmed().isEmpty() && timeNumber(end) < timeNumber(begin);
}

OrderKind orderKindOf(qint64 lf_nr) {
  if (lf_nr <= 0) return OrderKind::None;
  if (lf_nr < 100000) return OrderKind::HearingAids;
  if (lf_nr < 1000000) return OrderKind::Spectacles;
  if (lf_nr < 10000000) return OrderKind::ContactLenses;
  return OrderKind::None;
}

}  // namespace calendar
