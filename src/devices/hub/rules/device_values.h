#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include "core/decimal.h"

// How the devices' files are read: numbers, pairs of values, dates, letters, and fields found by their labels.

namespace devices {

/// A number as devices write it: blanks first, a sign, digits with a point or a comma; reading stops at the first
/// other character. No digits give 0.
Decimal deviceNumber(QStringView text);
/// An axis brought into 0 to 180, as axes are stored: 210 is 30, -80 is 100.
Decimal reducedAxis(Decimal axis);
/// One eye's number of a pair text "4.00;-3.75": `side` is "R" or "L". Without a semicolon the right eye is 0 and the
/// left one the whole text's number.
Decimal makeval(const QString& input, const QString& side);
/// The date that a text "2024-03-07..." begins with; the empty date for an empty or impossible one.
QDate makeyoldate(const QString& input);
/// A text whose German letters came UTF-8 encoded, with them as single letters, trimmed. Read from bytes as
/// Windows-1252 before.
QString utf82unicode(const QString& input);

/// Device files are Windows-1252; their control bytes stay as the characters of the same code.
QString deviceText(const QByteArray& bytes);

/// The text of `length` characters at `offset` from the first `label` in `text`. A label that the text lacks gives
/// an empty field, so that a missing eye reads 0; an empty label counts from the start of the text.
QString labelledField(const QString& text, const QString& label, int offset, int length);
/// The text from the last `label` to the end; empty when there is none.
QString lastRecord(const QString& text, const QString& label);
/// A record that the device ends with its end of transmission (byte 4) and that lacks it is still being written:
/// a `FileFault` naming the record, counted from 1.
void requireRecordEnd(const QString& record, qsizetype number);

}  // namespace devices
