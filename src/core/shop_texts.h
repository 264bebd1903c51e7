#pragma once

#include <QDateTime>

// Small conversions that several areas share.

/// "Montag, 2. März 2026 09:00 - Montag, 2. März 2026 09:30".
QString makeBeginEnd(QDate beginDate, const QString& beginTime, QDate endDate, const QString& endTime);
/// A dioptre text as the contact-lens order holds it: "1.5" becomes "+1,50". Other texts are only trimmed.
QString checkplus(const QString& dioptres);
/// "SUB" for "Subjektiv": the first three letters of a refraction kind, or the initials of several words.
QString changeRefartToKurz(const QString& kind);
