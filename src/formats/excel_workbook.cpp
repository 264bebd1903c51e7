/*
 * Encodes a list as Excel 5 records in memory and writes them as one compound file. Values become
 * finished cell records as soon as a row is added, while the widest content of each column is
 * remembered for all sheets together. Saving puts the workbook's settings first, then one entry
 * per sheet, then the sheets themselves. Cells refer to their formats by number, so the order in
 * which the formats are written has to match the CellFormat values.
 */
#include "formats/excel_workbook.h"

#include "core/dates.h"
#include "core/folder.h"
#include "core/paths.h"
#include "core/text.h"
#include "formats/binary.h"
#include "formats/code_pages.h"
#include "formats/compound_file.h"

namespace {

constexpr int maxRows = 16'384;
constexpr size_t maxColumns = 256;
constexpr int maxTextLength = 255;
constexpr int maxAutomaticWidth = 60;
/// Cells hold doubles, of which this many digits are shown.
constexpr int maxExactDigits = 15;

enum class RecordType : quint16 {
  End = 0x000A,
  Font = 0x0031,
  Window = 0x003D,
  CodePage = 0x0042,
  ColumnInfo = 0x007D,
  SheetEntry = 0x0085,
  CellFormat = 0x00E0,
  Dimensions = 0x0200,
  Number = 0x0203,
  Label = 0x0204,
  Logical = 0x0205,
  SheetWindow = 0x023E,
  Style = 0x0293,
  NumberFormat = 0x041E,
  Begin = 0x0809,
};

/// The cell formats in the order in which they are written; those before Plain are the styles that readers expect.
/// FixedPlaces is followed by one for each further decimal place.
enum CellFormat { Plain = 15, Heading, Date, Moment, FixedPlaces };

QByteArray record(RecordType type, const QByteArray& content = {}) {
  return packed<quint16>(type, content.size()) + content;
}

template <class Length>
QByteArray counted(const QString& text) {
  // Cut after encoding, when one byte is one character, so that the count fits even a single
  // length byte and no character is split.
  const QByteArray bytes = encodeText(text, CodePage::Windows1252).left(maxTextLength);
  return packed<Length>(bytes.size()) + bytes;
}

QByteArray begin(bool ofSheet) {
  constexpr int version = 0x0500, workbook = 0x05, sheet = 0x10, build = 0x096C, year = 1993;
  return record(RecordType::Begin, packed<quint16>(version, ofSheet ? sheet : workbook, build, year));
}

QByteArray font(bool bold) {
  constexpr int tenPoints = 200, automaticColour = 0x7FFF;
  return record(RecordType::Font,
                packed<quint16>(tenPoints, 0, automaticColour, bold ? 700 : 400, 0, 0, 0) + counted<quint8>("Arial"));
}

QByteArray cellFormat(int font, int numberFormat, bool isStyle = false) {
  constexpr int lockedStyle = 0xFFF5, lockedCell = 0x0001, atBottom = 0x0020, ownFontAndNumber = 0x0C00;
  constexpr int automaticColours = 0x20C0;
  return record(RecordType::CellFormat,
                packed<quint16>(font, numberFormat, isStyle ? lockedStyle : lockedCell,
                                isStyle ? atBottom : atBottom | ownFontAndNumber, automaticColours, 0, 0, 0));
}

// A cell refers to a format by its place in this list: a number with 2 places uses FixedPlaces + 2
// = 21, whose pattern "0.00" has the number 164 + 4 = 168. A new pattern therefore needs its
// CellFormat at the same place.
QByteArray fontsAndFormats() {
  constexpr int firstOwnNumberFormat = 164;
  // Readers expect four plain fonts, and no font has the number 4.
  constexpr int boldFont = 5;
  QStringList patterns{"DD\\.MM\\.YYYY", "DD\\.MM\\.YYYY\\ hh:mm:ss", "0"};
  for (int places = 1; places <= Decimal::maxPlaces; ++places) patterns << "0." + QString(places, '0');

  QByteArray numberFormats;
  QByteArray cellFormats = cellFormat(0, 0, true).repeated(Plain) + cellFormat(0, 0) + cellFormat(boldFont, 0);
  for (int number = firstOwnNumberFormat; const QString& pattern : patterns) {
    numberFormats += record(RecordType::NumberFormat, packed<quint16>(number) + counted<quint8>(pattern));
    cellFormats += cellFormat(0, number++);
  }
  const QByteArray normalStyle = record(RecordType::Style, packed<quint16>(0x8000, 0xFF00));
  return font(false).repeated(4) + font(true) + numberFormats + cellFormats + normalStyle;
}

QByteArray workbookSettings() {
  constexpr int width = 16'000, height = 9'000, scrollBarsAndTabs = 0x38, tabsPerMille = 600;
  return begin(false) + record(RecordType::CodePage, packed<quint16>(1252)) +
         record(RecordType::Window, packed<quint16>(0, 0, width, height, scrollBarsAndTabs, 0, 0, 1, tabsPerMille)) +
         fontsAndFormats();
}

// The offset takes four bytes whatever its value, so an entry has its final size before the
// sheet's position is known; save relies on this when it measures the entries with 0.
QByteArray sheetEntry(const QString& path, size_t index, qint64 offset) {
  return record(RecordType::SheetEntry,
                packed<quint32>(offset) + packed<quint16>(0) + counted<quint8>(excelSheetName(path, index)));
}

/// One value as it is stored, with the number of characters that it shows.
struct Cell {
  QByteArray bytes;
  qsizetype width = 0;
};

/// Makes the Cell of each kind of value for one place of the sheet.
struct CellAt {
  int row;
  int column;
  int decimals = -1;

  QByteArray stored(RecordType type, int format, const QByteArray& content) const {
    return record(type, packed<quint16>(row, column, format) + content);
  }
  Cell number(double value, int format, qsizetype width) const {
    return {stored(RecordType::Number, format, packed<double>(value)), width};
  }
  /// Days are counted as if 1900 had been a leap year, so days before March of that year can only be texts.
  Cell day(QDate date, double fraction, int format, const QString& shown) const {
    // An empty date compares as earlier than any real one and so comes here as well, where an
    // empty text gives no cell.
    if (date < QDate(1900, 3, 1)) return (*this)(shown);
    // 1 March 1900 becomes 61. Earlier days would be one too high: 1 January 1900 is day 1 in the
    // format, but lies 2 days after this start.
    return number(double(QDate(1899, 12, 30).daysTo(date)) + fraction, format, shown.size());
  }

  Cell operator()(const QString& text, int format = Plain) const {
    if (text.isEmpty()) return {};
    return {stored(RecordType::Label, format, counted<quint16>(text)), text.size()};
  }
  Cell operator()(qint64 value) const {
    const QString digits = QString::number(value);
    // A number of 16 digits would lose its exact end in the display, so it becomes a text that
    // keeps them all.
    if (digits.size() > maxExactDigits) return (*this)(digits);
    const int places = std::clamp(decimals, 0, Decimal::maxPlaces);
    return number(double(value), FixedPlaces + places, digits.size() + places);
  }
  Cell operator()(Decimal value) const {
    const int places = std::min(decimals, Decimal::maxPlaces);
    return number(value.toDouble(), places < 0 ? Plain : FixedPlaces + places, value.toString(places).size());
  }
  Cell operator()(bool flag) const {
    // The second byte marks the value as a logical one and not an error code. The width is that of
    // the longer word that a German spreadsheet shows.
    return {stored(RecordType::Logical, Plain, packed<quint8>(flag, 0)), QString("FALSCH").size()};
  }
  Cell operator()(QDate date) const { return day(date, 0, Date, formatDate(date)); }
  Cell operator()(const QDateTime& moment) const {
    constexpr double millisecondsPerDay = 86'400'000;
    // The time is the part of the day that has passed: 18:00 gives 64,800,000 / 86,400,000 = 0.75.
    return day(moment.date(), moment.time().msecsSinceStartOfDay() / millisecondsPerDay, Moment,
               moment.toString("dd.MM.yyyy HH:mm:ss"));
  }
};

}  // namespace

QString excelSheetName(const QString& path, size_t index) {
  constexpr int maxNameLength = 31;
  const QString suffix = index == 0 ? "" : QString(" (%1)").arg(index + 1);
  // The name as the sheet stores it, so that a query that names the sheet finds it: in Windows-1252, and without
  // what a sheet's name may not hold or a query's quoted name ends at ("`", "!" and ".").
  QString name;
  const auto has = [](char32_t code) { return pageHas(code, CodePage::Windows1252); };
  // Composed first, so that a "u" with a separate diaeresis is found in the page as "ü".
  for (const char32_t code : stemOf(path).normalized(QString::NormalizationForm_C).toUcs4()) {
    name += has(code) ? QString::fromUcs4(&code, 1) : closestLetters(code, has).value_or("_");
  }
  name.replace(QRegularExpression(R"([\[\]:*?/\\'`!.\x00-\x1F\x7F])"), "_");
  if (name.isEmpty()) name = "Tabelle";
  // The suffix is kept whole: the second sheet has 31 - 4 = 27 characters left for the name, so
  // the sheets of a long name stay distinct.
  return name.left(maxNameLength - suffix.size()) + suffix;
}

ExcelWorkbook::ExcelWorkbook(std::vector<ExcelColumn> columns) : columns_(std::move(columns)) {
  if (columns_.size() > maxColumns) throw Error("Eine Excel-5-Tabelle kann höchstens 256 Spalten haben.");
  for (const ExcelColumn& column : columns_) contentWidths_.push_back(int(column.heading.size()));
}

void ExcelWorkbook::addRow(const PlainValues& cells) {
  if (cells.size() > columns_.size()) throw Error("Die Zeile hat mehr Werte als die Excel-Tabelle Spalten.");
  // The headings take row 0, so a sheet with 16,383 rows of values is full, and the next row
  // becomes row 1 of a new one.
  if (sheets_.back().rows == maxRows - 1) sheets_.emplace_back();
  Sheet& sheet = sheets_.back();
  ++sheet.rows;
  for (int column = 0; column < std::ssize(cells); ++column) {
    const Cell cell = std::visit(CellAt{sheet.rows, column, columns_[column].decimals}, cells[column]);
    sheet.cells += cell.bytes;
    contentWidths_[column] = std::max(contentWidths_[column], int(cell.width));
  }
}

QByteArray ExcelWorkbook::sheetStream(const Sheet& sheet, bool selected) const {
  constexpr int unitsPerCharacter = 256, margin = 2, gridAndHeads = 0x00B6, inFront = 0x0600;
  QByteArray widths;
  QByteArray headings;
  for (int i = 0; i < std::ssize(columns_); ++i) {
    // At most 255 characters, since 255 * 256 = 65,280 units still fit 16 bits and 256 * 256 would
    // not. An automatic width adds the margin first: 10 characters give 12, and 59 give 60 instead
    // of 61.
    const int width = columns_[i].width ? std::min(columns_[i].width, maxTextLength)
                                        : std::min(contentWidths_[i] + margin, maxAutomaticWidth);
    widths += record(RecordType::ColumnInfo, packed<quint16>(i, i, width * unitsPerCharacter, Plain, 0, 0));
    headings += CellAt{0, i}(columns_[i].heading, Heading).bytes;
  }
  return begin(true) + widths +
         record(RecordType::Dimensions, packed<quint16>(0, sheet.rows + 1, 0, columns_.size(), 0)) + headings +
         sheet.cells +
         record(RecordType::SheetWindow, packed<quint16>(gridAndHeads | (selected ? inFront : 0), 0, 0, 0, 0)) +
         record(RecordType::End);
}

void ExcelWorkbook::save(const Folder& folder, const QString& name) const {
  QByteArray book = workbookSettings();
  const QByteArray end = record(RecordType::End);
  // The entries hold the sheets' positions from the start of the stream, but stand before them. So
  // the size of everything ahead of the first sheet is added up first, and the entries are then
  // written with final positions.
  qint64 firstSheet = book.size() + end.size();
  for (size_t i = 0; i < sheets_.size(); ++i) firstSheet += sheetEntry(name, i, 0).size();

  QByteArray sheets;
  for (size_t i = 0; i < sheets_.size(); ++i) {
    // At this point sheets ends just before this sheet, so its size is the distance from the first
    // one; appending the sheet earlier would make the entry point behind it.
    book += sheetEntry(name, i, firstSheet + sheets.size());
    sheets += sheetStream(sheets_[i], i == 0);
  }
  // Readers look for an Excel 5 workbook in the stream of this name.
  folder.write(name, compoundFile("Book", book + end + sheets));
}
