#pragma once

#include "formats/plain_value.h"

class Folder;

struct ExcelColumn {
  QString heading;
  /// In characters; 0: as wide as its content.
  int width = 0;
  /// The decimals with which numbers are shown; -1: as many as each needs.
  int decimals = -1;
};

/// The name of a workbook's sheet as it stores it: the file's name without extension in Windows-1252 (a letter that
/// it lacks as its closest one, any other character as "_"), ``[ ] : * ? / \ ' ` ! .`` and control characters as "_",
/// cut to the 31 characters that the format allows; the sheets after the first end in " (2)", " (3)" ...
QString excelSheetName(const QString& path, size_t index = 0);

/// A list as an Excel 5 workbook, with the headings in bold in its first row. The format ends a text after 255
/// characters and a sheet after 16,384 rows; a longer list goes on in further sheets.
class ExcelWorkbook {
 public:
  explicit ExcelWorkbook(std::vector<ExcelColumn> columns);

  /// A text stays a text, also when it looks like a number or a formula. Empty texts and dates leave the cell empty.
  void addRow(const PlainValues& cells);
  /// Writes the file of that name in the folder whole. The sheet is named after it.
  void save(const Folder& folder, const QString& name) const;

 private:
  /// The cells below the headings, as they are stored.
  struct Sheet {
    QByteArray cells;
    int rows = 0;
  };

  QByteArray sheetStream(const Sheet& sheet, bool selected) const;

  std::vector<ExcelColumn> columns_;
  std::vector<int> contentWidths_;
  std::vector<Sheet> sheets_{1};
};
