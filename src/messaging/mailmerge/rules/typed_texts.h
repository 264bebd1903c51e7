#pragma once

#include <QJsonArray>

#include "data/row.h"

// A data source's texts as they were typed, for those that its dBase file's code page cannot hold (a "ł", an emoji):
// the file gets their closest letters, and a file beside it ("Kunden.dbf" has "Kunden.utf8") keeps the texts
// themselves, so that the program's own letters, envelopes and labels and the vCard and LDIF files give a name as the
// shop typed it. A text that another program has changed in the dBase file since is taken from there.

namespace messaging {

/// Writes the typed texts of the rows, which are in the order of the file's records, or removes the file beside the
/// data source when they need none.
void writeTypedTexts(const QString& dataSource, const TableDef& table, const std::vector<Record>& rows);

class TypedTexts {
 public:
  explicit TypedTexts(const QString& dataSource);

  /// The typed text of a field of the record at this place of the file (counted from 0), when the file still holds
  /// its code-page copy; else the file's own text. Either with its control characters as blanks. `width` is that of
  /// a character field, 0 for a memo.
  QString text(qint64 place, const QString& field, int width, const QString& inFile) const;
  /// The row's text fields as they were typed.
  void apply(qint64 place, Record& row) const;

 private:
  QJsonArray places_;
};

}  // namespace messaging
