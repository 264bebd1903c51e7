#pragma once

#include "data/cursor.h"

// Rows as an Excel 5 workbook, which replaces a file that is there.

/// A column of the workbook; without a heading it is headed by the field's name.
struct ExportColumn {
  FieldInfo field;
  QString heading;
};

/// All fields except memos and blobs.
std::vector<ExportColumn> exportColumns(const TableDef& table);

void writeExcel(const QString& path, const std::vector<Record>& rows, const std::vector<ExportColumn>& columns);
template <class T>
void writeExcel(const QString& path, const Rows<T>& rows,
                const std::vector<ExportColumn>& columns = exportColumns(*tableOf<T>())) {
  writeExcel(path, std::vector<Record>(rows.begin(), rows.end()), columns);
}
/// The cursor's rows in its order and filter, without moving it.
void writeExcel(const QString& path, const AnyCursor& cursor);
void writeExcel(const QString& path, const AnyCursor& cursor, const std::vector<ExportColumn>& columns);
