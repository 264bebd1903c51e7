#pragma once

#include <QString>

#include "core/folder.h"
#include "data/cursor.h"

// A data source: the recipients of a mailing as a dBase file with its memo file in Serienbrief\Datenquellen. A row's
// mark is its deletion flag. It is edited as a working list that carries the mark as the field `markiert` and its
// place in the user's sort as `sortindex`, and is written back whole.

namespace messaging {

inline const FieldInfo markField = FieldInfo::named("markiert", FieldType::Logical);
inline const FieldInfo sortField = FieldInfo::named("sortindex", FieldType::Integer, 10);

/// The folders of the mail merge below the program folder: "Datenquellen", "Filter", "Briefe" ...; made when missing.
QString mailMergeFolder(const QString& name);
/// A table of the mail merge's that the user chose, a data source or a filter file: the folder that holds it (made for
/// a writer) and its name there. A missing folder is refused as a missing table, naming the path.
Folder::Entry chosenTable(const QString& path, bool make = false);
/// The data sheet beside a data source: its stem with ".xls".
QString dataSheetOf(const QString& dataSource);
/// The editor's layout file: the stem with every "-" as "_", and ".mem".
QString layoutFileOf(const QString& dataSource);
/// Whether the data source has a layout file beside it.
bool hasLayout(const QString& dataSource);

/// Writes a selection as a data source, then removes the companion files that belonged to an earlier one of that
/// name, so that a failed write leaves the earlier one whole.
void saveSelection(const QString& path, const AnyCursor& selection);
/// How many rows the file holds, marked ones included.
qint64 rowCount(const QString& path);

/// The rows with their marks, in the order of the layout file's sort when there is one.
AnyCursor openDataSource(const QString& path);
/// Writes the rows back in their stored order, with their marks.
void storeDataSource(const QString& path, const AnyCursor& rows);
/// The fields of the file, without the two of the working list.
std::vector<FieldInfo> dataFields(const AnyCursor& rows);

/// The rows that a print or a merge takes: all, the unmarked or the marked ones, in the cursor's order.
enum class Range { All = 1, Unmarked = 2, Marked = 3 };
std::vector<Record> rowsInRange(const AnyCursor& rows, Range range);

/// What the editor keeps of its layout, and the user's sort.
struct EditorLayout {
  struct Column {
    QString name;
    int position = 0;
    int width = 0;
  };
  std::vector<Column> columns;
  /// The active order: "sortindex", a field's name or empty.
  QString order;
  /// The entries of the sort dialog and its direction.
  QStringList sortEntries;
  bool descending = false;
};
EditorLayout readLayout(const QString& dataSource);
void writeLayout(const QString& dataSource, const EditorLayout& layout);

}  // namespace messaging
