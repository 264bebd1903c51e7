#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace calendar {

/// `minzu`: "HH:MM" some minutes (below 60) later, without wrapping at midnight: "23:50" and 15 give "24:05".
QString minzu(const QString& time, int minutes);
/// The end of an appointment some minutes (below 60) after its begin, on the same day: never past 23:59.
QString endAfter(const QString& begin, int minutes);
/// `nexttime`: an hour later, but never past 23 o'clock: "08:30" gives "09:30", "23:15" stays.
QString nexttime(const QString& time);
/// The begin of an appointment made without a time: the hour of the moment, on the half hour below it.
QString halfHourBelow(QTime moment);
/// A time as typed: an hour or minutes that are no such are replaced by the present hour and by 00.
QString correctedTime(const QString& typed);
/// "930" for "09:30", the number by which the editor compares times; -1 for an empty text.
int timeNumber(const QString& time);
/// Whether an appointment ends before it begins, each time taken together with its day, so that one over midnight
/// does not. An empty begin time never lies after its end on the same day.
bool endsBeforeBegin(QDate beginDay, const QString& begin, QDate endDay, const QString& end);

/// The order tables that an order number links to by its size: hearing aids below 100000, spectacles below a million,
/// contact lenses below ten millions.
enum class OrderKind { None = 0, Spectacles = 1, ContactLenses = 2, HearingAids = 3 };
OrderKind orderKindOf(qint64 lf_nr);

}  // namespace calendar
