/*
 * Reads files back through Python libraries and hands their rows over as texts. Each reader
 * supplies a Python generator; `linesOf` appends the code that prints its rows as one JSON array,
 * and `runPython` runs the two as one script. Separated text takes a detour: the office program
 * converts it to a workbook, which `excelLines` then reads. A failing process marks the test as
 * failed but does not end the function, so a caller must expect an empty list.
 */
#include "support/independent_readers.h"

#include "support/test.h"

namespace {

/// `rows` is Python code that defines a generator `rows(path)`.
QStringList linesOf(const QString& rows, const QString& path) {
  // The order of the checks matters: a Python bool would also pass as a number and print "1", and
  // a datetime is also a date and would lose its time. JSON escapes line breaks inside a value, so
  // they cannot split a row.
  const QString printing = R"(
import datetime, json, sys
def shown(value):
    if value is None: return ''
    if isinstance(value, str): return value
    if isinstance(value, bool): return 'T' if value else 'F'
    if isinstance(value, datetime.datetime): return value.strftime('%d.%m.%Y %H:%M:%S')
    if isinstance(value, datetime.date): return value.strftime('%d.%m.%Y')
    return '%.15g' % value
print(json.dumps(['|'.join(map(shown, row)) for row in rows(sys.argv[1])]))
)";
  return QJsonDocument::fromJson(runPython(rows + printing, {path}).toUtf8()).toVariant().toStringList();
}

}  // namespace

QStringList dbaseLines(const QString& path) {
  const QString rows = R"(
import dbfread
def rows(path):
    table = dbfread.DBF(path)
    yield table.field_names
    for record in table: yield record.values()
)";
  return linesOf(rows, path);
}

// The record count, the length of the header and that of a record come from the file's header.
// With a header of 97 bytes and records of 20, the third flag stands at 97 + 2 * 20 = 137. Each
// flag then decides which of the two lists gives the next record, which restores the stored order.
QStringList dbaseLinesWithMarks(const QString& path) {
  // The library keeps the deleted records apart, so their places are read from the flags of the file itself.
  const QString rows = R"(
import dbfread
def rows(path):
    table = dbfread.DBF(path, load=True)
    yield ['*'] + table.field_names
    with open(path, 'rb') as raw:
        header = raw.read(32)
        count = int.from_bytes(header[4:8], 'little')
        start = int.from_bytes(header[8:10], 'little')
        size = int.from_bytes(header[10:12], 'little')
        marks = []
        for number in range(count):
            raw.seek(start + number * size)
            marks.append(raw.read(1) == b'*')
    live, dead = iter(table.records), iter(table.deleted)
    for marked in marks:
        yield ['*' if marked else ' '] + list((next(dead) if marked else next(live)).values())
)";
  return linesOf(rows, path);
}

QStringList excelLines(const QString& path) {
  // A date cell is a count of days: 45000.5 has a fraction and keeps its time, 12:00:00, while
  // 45000 becomes a date alone.
  const QString rows = R"(
import xlrd
def value(cell):
    if cell.ctype == xlrd.XL_CELL_BOOLEAN: return bool(cell.value)
    if cell.ctype != xlrd.XL_CELL_DATE: return cell.value
    moment = xlrd.xldate_as_datetime(cell.value, 0)
    return moment if cell.value % 1 else moment.date()
def rows(path):
    for sheet in xlrd.open_workbook(path).sheets():
        for row in sheet.get_rows(): yield map(value, row)
)";
  return linesOf(rows, path);
}

QStringList spreadsheetLines(const QString& path, QChar separator) {
  const QTemporaryDir folder;
  // The spreadsheet's import options: separator, quote, Windows-1252, from the first line, standard columns, German.
  const QString options = QString("CSV:%1,34,1,1,,1031").arg(int(separator.unicode()));
  QProcess office;
  // The profile in the temporary folder keeps the run apart from the user's own office settings.
  office.start("soffice",
               {"-env:UserInstallation=" + QUrl::fromLocalFile(folder.filePath("profile")).toString(), "--headless",
                "--convert-to", "xls", "--infilter=" + options, "--outdir", folder.path(), path});
  const bool converted = office.waitForFinished(120'000) && office.exitCode() == 0;
  EXPECT_TRUE(converted) << office.readAllStandardError().toStdString();
  // Only the last suffix is replaced: "a.b.csv" was converted to "a.b.xls".
  return excelLines(folder.filePath(QFileInfo(path).completeBaseName() + ".xls"));
}

QString runPython(const QString& script, const QStringList& arguments) {
  QProcess python;
  // Debian's own interpreter is the one that sees the packaged libraries.
  python.start("/usr/bin/python3", QStringList{"-X", "utf8", "-c", script} + arguments);
  // False as well when Python cannot be started or runs longer than two minutes.
  const bool succeeded = python.waitForFinished(120'000) && python.exitCode() == 0;
  EXPECT_TRUE(succeeded) << python.readAllStandardError().toStdString();
  return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
}
