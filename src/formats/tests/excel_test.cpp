/*
 * Writes lists as Excel workbooks into a temporary folder and checks what arrived in the file:
 * excelLines and excelSheetName read it back as plain text, and Python's xlrd looks at fonts,
 * number formats and widths. The lines of all sheets follow each other, each sheet's heading
 * first, so a line's index tells which sheet it came from.
 */
#include "core/folder.h"
#include "core/paths.h"
#include "formats/excel_workbook.h"
#include "support/independent_readers.h"
#include "support/test.h"

TEST(ExcelWorkbook, CellsKeepTheirKindsAndLooks) {
  const QTemporaryDir folder;
  const QString path = folder.filePath("Umsätze [alt].xls");
  ExcelWorkbook book({{"Name", 30}, {.heading = "Preis", .decimals = 2}, {"Tag"}, {"Da"}});
  book.addRow({"Müller €", -12.5_dec, QDate(2026, 12, 24), true});
  book.addRow({"=1+1", qint64(7), QDateTime({2026, 3, 1}, {14, 5, 9}), false});
  // The text 007 keeps its zeros, and an empty text and a null date give empty cells. Excel counts
  // its days from 1900, yet the date of 1899 must still read back whole.
  book.addRow({"007", "", QDate(), QDate(1899, 1, 2)});
  book.save(*Folder::at(folder.path()), "Umsätze [alt].xls");

  EXPECT_EQ(excelLines(path), QStringList({"Name|Preis|Tag|Da", "Müller €|-12.5|24.12.2026|T",
                                           "=1+1|7|01.03.2026 14:05:09|F", "007|||02.01.1899"}));
  const QString looks = R"(
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
look = lambda row, column: book.xf_list[sheet.cell_xf_index(row, column)]
print(book.biff_version, sheet.name, [book.font_list[look(row, 0).font_index].weight for row in (0, 1)],
      book.format_map[look(1, 1).format_key].format_str, [sheet.colinfo_map[column].width // 256 for column in (0, 2)])
)";
  EXPECT_EQ(runPython(looks, {path}), "50 Umsätze _alt_ [700, 400] 0.00 [30, 21]");
}

TEST(ExcelWorkbook, TextsAndTheSheetNameAreStoredWithTheirClosestLetters) {
  const QTemporaryDir folder;
  const QString path = folder.filePath("Michał Łódź 😀 `Kunden`! v1.2 Mu\u0308ller.xls");
  ExcelWorkbook book({{"Name"}});
  book.addRow({"Micha\u0142 Kowalski, ulica \u0141\u0105kowa 5, Rene\u0301 😀 Berg"});
  book.save(*Folder::at(folder.path()), lastNameOf(path));
  EXPECT_EQ(excelLines(path), QStringList({"Name", "Michal Kowalski, ulica Lakowa 5, René   Berg"}));
  // Excel allows 31 characters in a sheet name. They are counted after u and its combining dots
  // have become one ü, so the cut falls behind "Mü".
  EXPECT_EQ(excelSheetName(path), "Michal Lódz _ _Kunden__ v1_2 Mü");
  EXPECT_EQ(runPython("import sys, xlrd; print(xlrd.open_workbook(sys.argv[1]).sheet_by_index(0).name)", {path}),
            excelSheetName(path));
}

TEST(ExcelWorkbook, ALongListGoesOnInFurtherSheets) {
  const QTemporaryDir folder;
  // Big enough for an allocation table that outgrows the file's header.
  const QString text(300, 'x');
  ExcelWorkbook book({{"Nr"}, {"Text"}});
  for (qint64 number = 1; number <= 30'000; ++number) book.addRow({number, text});
  book.save(*Folder::at(folder.path()), "lang.xls");

  const QStringList lines = excelLines(folder.filePath("lang.xls"));
  ASSERT_EQ(lines.size(), 30'002);
  // A sheet takes 16,384 lines, the heading and 16,383 rows, so this index is the second sheet's
  // heading. With two headings, 30,000 rows make 30,002 lines.
  EXPECT_EQ(lines[16'384], "Nr|Text");
  // Of the 300 letters the cell keeps 255.
  EXPECT_EQ(lines.last(), "30000|" + text.left(255));
}
