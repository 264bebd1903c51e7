#pragma once

#include "core/folder.h"
#include "messaging/mailmerge/rules/criteria.h"

// The rows of a recipient filter as the grid works on them, and their filter files: dBase files in Serienbrief\Filter
// with exactly these fields.

namespace messaging {

struct NewMail {
  FIELDS(NewMail);
  TEXT_FIELD(logisch, 10);
  TEXT_FIELD(kl1, 5);
  TEXT_FIELD(kriterium, 100);
  TEXT_FIELD(bedingung, 15);
  TEXT_FIELD(wergwert, 100);
  TEXT_FIELD(kl2, 5);
  TEXT_FIELD(art, 20);
  BOOL_FIELD(auswahl);
  BOOL_FIELD(lastrow);
};

/// A row as the grid adds it: the first without a link, the others with ".AND.".
Row<NewMail> newFilterRow(bool first);
FilterRow filterRowOf(const Record& row);
std::vector<FilterRow> filterRowsOf(const std::vector<Record>& rows);

void writeFilterFile(const Folder::Entry& file, const std::vector<Record>& rows);
/// The rows of a filter file. A file of another structure, or with a link, bracket, comparison or criterion that is
/// not known, is refused with a message.
Rows<NewMail> readFilterFile(const Session& session, const Folder::Entry& file);
/// The preselection that the rows' criteria belong to: the last one of an order kind, else the general one.
Preselection preselectionOf(const Session& session, const std::vector<Record>& rows);

}  // namespace messaging
