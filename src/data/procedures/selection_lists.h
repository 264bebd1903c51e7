#pragma once

#include "data/session.h"

// The shop's selection lists. `column` is a text field of Popdat or of Clpopdat; the other cells of an entry's record
// are its companions.

/// The entries in their order, trimmed and without blank cells. Where a choice is stored as a number, it is the
/// position in this list, counted from 1.
QStringList selectionList(const Session& session, const FieldOf<QString>& column);
/// The records of the entries, for their companions: `selectionRows(session, Popdat::abobora, Popdat::briorli ==
/// "LI")`.
std::vector<Record> selectionRows(const Session& session, const FieldOf<QString>& column, const Condition& filter = {});
/// The record of the first entry that is this text, case and outer blanks aside.
std::optional<Record> findEntry(const Session& session, const FieldOf<QString>& column, const QString& entry);

/// The cell of the record with that number; empty beyond the last record.
QString entryByNumber(const Session& session, const FieldOf<QString>& column, qint64 recno);
QString defaultEntry(const Session& session, const FieldOf<QString>& column);

enum class EntryAdded { Yes, AlreadyThere, ListFull };
/// Fills the first blank cell, and the given companions beside it. The table never grows.
EntryAdded addEntry(Session& session, const FieldOf<QString>& column, const QString& entry,
                    const std::vector<Assignment>& companions = {});
/// Blanks the entry's cell; false when the list lacks it.
bool removeEntry(Session& session, const FieldOf<QString>& column, const QString& entry);
