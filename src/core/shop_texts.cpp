/*
 * Builds short display texts from dates, dioptres and refraction kinds.
 */
#include "core/shop_texts.h"

#include "core/dates.h"
#include "core/numbers.h"
#include "core/text.h"

QString makeBeginEnd(QDate beginDate, const QString& beginTime, QDate endDate, const QString& endTime) {
  const auto moment = [](QDate date, const QString& time) {
    // Without a valid date only the time remains on that side of the dash.
    if (!date.isValid()) return time.trimmed();
    return joinFilled({weekdayName(date) + ',', QString::number(date.day()) + '.', monthName(date.month()),
                       QString::number(date.year()), time});
  };
  return moment(beginDate, beginTime) + " - " + moment(endDate, endTime);
}

QString checkplus(const QString& dioptres) {
  const auto value = Decimal::parse(dioptres.trimmed());
  // Text that does not parse as a number is kept, not refused.
  return value ? formatSigned(*value) : dioptres.trimmed();
}

QString changeRefartToKurz(const QString& kind) {
  const QStringList words = kind.toUpper().split(' ', Qt::SkipEmptyParts);
  if (words.size() == 1) return words.first().left(3);
  QString initials;
  // "ab cd" gives "AC"; a blank text has no words and gives an empty result.
  for (const QString& word : words) initials += word.front();
  return initials;
}
