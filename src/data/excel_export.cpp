/*
 * Turns records into a workbook: the columns give the headings, the rows are added as plain
 * values, and saving comes last. Records at hand are added in one go, those of a cursor portion by
 * portion.
 */
#include "data/excel_export.h"

#include "data/plain_values.h"
#include "formats/excel_workbook.h"

namespace {

ExcelWorkbook workbookWith(const std::vector<ExportColumn>& columns) {
  std::vector<ExcelColumn> heads;
  for (const auto& [field, heading] : columns) {
    heads.push_back({.heading = heading.isEmpty() ? QString(field.name) : heading, .decimals = field.decimals});
  }
  return ExcelWorkbook(heads);
}

void addRows(ExcelWorkbook& book, const std::vector<Record>& rows, const std::vector<ExportColumn>& columns) {
  for (const Record& row : rows) {
    PlainValues cells;
    // Cells follow the order of the columns, as the headings in workbookWith do; the two must stay
    // in step.
    for (const ExportColumn& column : columns) cells.push_back(toPlain(row.value(column.field), column.field.type));
    book.addRow(cells);
  }
}

}  // namespace

std::vector<ExportColumn> exportColumns(const TableDef& table) {
  std::vector<ExportColumn> columns;
  for (const FieldInfo& field : table.fields()) {
    // The heading stays empty here, and workbookWith then puts the field's name in its place.
    if (field.type != FieldType::Memo && field.type != FieldType::Blob) columns.push_back({field});
  }
  return columns;
}

void writeExcel(const Folder::Entry& file, const std::vector<Record>& rows, const std::vector<ExportColumn>& columns) {
  ExcelWorkbook book = workbookWith(columns);
  addRows(book, rows, columns);
  book.save(file.folder, file.name);
}

void writeExcel(const Folder::Entry& file, const AnyCursor& cursor) {
  writeExcel(file, cursor, exportColumns(cursor.table()));
}

void writeExcel(const Folder::Entry& file, const AnyCursor& cursor, const std::vector<ExportColumn>& columns) {
  constexpr int portion = 1000;
  ExcelWorkbook book = workbookWith(columns);
  // The last row of a portion marks where the next one starts, and an empty portion ends the loop:
  // 2500 rows come as 1000, 1000, 500 and none. A cursor without rows still yields a file with its
  // headings.
  for (auto rows = cursor.recordsAfter(nullptr, portion); !rows.empty();
       rows = cursor.recordsAfter(&rows.back(), portion)) {
    addRows(book, rows, columns);
  }
  book.save(file.folder, file.name);
}
