#pragma once

#include <QStringList>
#include <random>

#include "data/cursor.h"

// What the data-source editor and its range and sort dialogs do to the rows of a data source (data_source.h). Each
// works on the working list and leaves its current record where it was, unless it says otherwise.

namespace messaging {

void setMark(const AnyCursor& rows, bool marked);
void markAll(const AnyCursor& rows, bool marked);
/// The current row and those after it in the present order, `count` in all; -1 for all of them.
void markFromCurrent(const AnyCursor& rows, qint64 count, bool marked);
void markRecord(const AnyCursor& rows, qint64 recno, bool marked);
/// Exactly `count` different rows drawn at random get the mark (or lose it), all others the opposite.
void markRandomly(const AnyCursor& rows, qint64 count, bool marked, std::mt19937& random);
qint64 markedCount(const AnyCursor& rows);

/// Marks every row whose surname, first name and birth date equal those of an earlier row.
void markDuplicates(const AnyCursor& rows);
/// In each family (surname and street) the rows before the last become "Fam." without first name and title, and all
/// rows after the first are marked.
void matchFamilies(const AnyCursor& rows);

/// The entries that the sort dialog offers: the birthday parts when there is a birth date, then every field but
/// logicals and memos, each with a capital first letter.
QStringList sortEntriesOf(const AnyCursor& rows);
/// The key expression that the entries make, such as "Name_a+Str(Plz)+Dtoc(Gebdat)".
QString sortExpression(const AnyCursor& rows, const QStringList& entries);
/// Orders the rows by the entries, numbers by value and dates by day, month and year; the direction holds for the
/// whole key. The order stays in the field `sortindex`.
void sortRows(const AnyCursor& rows, const QStringList& entries, bool descending);

/// Appends the rows of another table file, fields matched by name, without their marks.
void appendFrom(const AnyCursor& rows, const QString& path);
/// Removes the marked rows and numbers the others anew from 1; the cursor stands on the first.
AnyCursor withoutMarked(const AnyCursor& rows);

}  // namespace messaging
