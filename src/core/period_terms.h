#pragma once

#include <QDate>
#include <QString>

// Month and week terms, by which a notification falls due in a month or a calendar week rather than on a day.

/// "TM05/25" for May 2025.
QString monthTerm(QDate day);
/// "TK53/26" for every day of week 53 of 2026, those of January 2027 among them: a week term carries the year that the
/// week belongs to, so that one week has one term.
QString weekTerm(QDate day);

/// The key by which terms of one kind are ordered and compared: the two digits of the year, then the two of the month
/// or the week ("2653"); empty for what is no month or week term. A week term written with the calendar year of its
/// January days ("TK53/27" for a week of 2026, which 2027 does not have) is read as the week it names.
QString periodKey(const QString& term);
/// The key of the month or the week in which the day lies.
QString periodKeyOn(QDate day, bool week);
/// Whether a week term, as against a month term.
bool isWeekTerm(const QString& term);
