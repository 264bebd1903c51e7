#pragma once

#include "core/folder.h"
#include "data/cursor.h"

// Rows as an Excel 5 workbook, written whole as the file in its folder (its folders made), which replaces a file that
// is there.

/// A column of the workbook; without a heading it is headed by the field's name.
struct ExportColumn {
  FieldInfo field;
  QString heading;
};

/// All fields except memos and blobs.
std::vector<ExportColumn> exportColumns(const TableDef& table);

void writeExcel(const Folder::Entry& file, const std::vector<Record>& rows, const std::vector<ExportColumn>& columns);
template <class T>
void writeExcel(const Folder::Entry& file, const Rows<T>& rows,
                const std::vector<ExportColumn>& columns = exportColumns(*tableOf<T>())) {
  writeExcel(file, std::vector<Record>(rows.begin(), rows.end()), columns);
}
/// The cursor's rows in its order and filter, without moving it.
void writeExcel(const Folder::Entry& file, const AnyCursor& cursor);
void writeExcel(const Folder::Entry& file, const AnyCursor& cursor, const std::vector<ExportColumn>& columns);
