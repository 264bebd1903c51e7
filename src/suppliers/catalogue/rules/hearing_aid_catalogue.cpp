/*
 * Reads a supplier's tab-separated article list into hgartikel and lists the catalogue files named
 * in hgliefer. Both hgeinlesen functions pass the file's bytes to takeArticles, which converts
 * each line by the structure of the existing table through fieldValue. The converted articles are
 * gathered in memory first, and the old records are cleared only when all lines have passed.
 */
#include "suppliers/catalogue/rules/hearing_aid_catalogue.h"

#include "core/error.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "core/windows_text.h"
#include "formats/dbase/dbase_file.h"
#include "formats/outside_file.h"
#include "formats/separated_text.h"

namespace suppliers {
namespace {

/// A value of the file in the kind of the table's field; a value that is none, or does not fit, refuses the file.
PlainValue fieldValue(const QString& text, const DbaseField& field, const QString& file, qsizetype line) {
  const QString value = text.trimmed();
  const auto refuse = [&](const QString& why) { return RefusedFile(file, linePlace(line), field.name, why); };
  switch (field.type) {
    case DbaseType::Character:
      // The length is measured in Windows-1252, where a character such as ä takes one byte, as
      // opposed to two in UTF-8.
      if (toWindows1252(value).size() > field.width)
        throw refuse(QString("\"%1\" ist länger als %2 Zeichen").arg(value).arg(field.width));
      return value;
    case DbaseType::Memo: return value;
    // The whole value has to match, so "Ja" counts as false, just like an empty field.
    case DbaseType::Logical: return value.toUpper() == "T" || value.toUpper() == "J" || value == "1";
    case DbaseType::Date: {
      // A dot selects the German form: "31.01.2024" and "20240131" give the same day.
      const auto date = fileDate(value, value.contains('.') ? "dd.MM.yyyy" : "yyyyMMdd");
      if (!date) throw refuse(QString("\"%1\" ist kein Datum").arg(value));
      return *date;
    }
    default: {
      if (value.isEmpty()) return Decimal();
      const auto number = Decimal::parse(value);
      if (!number) throw refuse(QString("\"%1\" ist keine Zahl").arg(value));
      // The number is measured as written with the field's decimals, point included. In a field of
      // width 7 with 2 decimals, 1234.56 fits, but 12345.67 has 8 characters and is refused.
      if (number->toString(field.decimals).size() > field.width)
        throw refuse(QString("%1 ist zu groß für %2 Stellen").arg(value).arg(field.width));
      return *number;
    }
  }
}

/// A table of the catalogue, in the folder that a setting names.
Folder::Entry tableAt(const QString& path) {
  std::optional<Folder::Entry> file = chosenFile(path);
  // This call has to leave by an exception, since the next line takes the file from the optional
  // without a further test.
  if (!file) refuseMissingTable(path);
  return *std::move(file);
}

}  // namespace

QStringList hearingAidCatalogueFiles(const QString& folder) {
  const Folder::Entry table = tableAt(pathWithin(folder, "hgliefer.dbf"));
  DbaseReader suppliers(table.folder, table.name);
  const int column = suppliers.structure().indexOf("lieferant");
  QStringList files;
  while (const auto record = suppliers.next()) {
    // Deleted records stay in a dBase file until it is packed, so they are skipped here. A table
    // without the column gives an empty list.
    if (record->deleted || column < 0) continue;
    const QString file = std::get<QString>(record->values[std::size_t(column)]).trimmed();
    if (!file.isEmpty()) files << file;
  }
  return files;
}

namespace {

/// Replaces the articles of the table by those of the text of a catalogue file, after checking every line.
int takeArticles(const QString& tablePath, const QString& file, const QByteArray& content) {
  const QList<QStringList> lines = parseSeparated(fromExpectedWindows1252(content), '\t');
  const Folder::Entry tableFile = tableAt(tablePath);
  DbaseTable table = DbaseTable::load(tableFile.folder, tableFile.name);
  const std::vector<DbaseField>& fields = table.structure().fields;
  const int numberColumn = table.structure().indexOf("katalognr");
  std::vector<PlainValues> articles;
  for (qsizetype index = 0; index < lines.size(); ++index) {
    const QStringList& values = lines[index];
    // Skips the heading line, known by the column name standing in its own column. The value
    // function gives an empty text for a line too short to have that column, so the test may come
    // before the length check.
    if (numberColumn >= 0 && values.value(numberColumn).trimmed().toUpper() == "KATALOGNR") continue;
    if (values.size() < qsizetype(fields.size())) {
      // The number of values is also the index of the first missing field: a line with 3 values is
      // refused at fields[3], the fourth.
      throw RefusedFile(file, linePlace(index), fields[std::size_t(values.size())].name,
                        "die Zeile endet vor diesem Feld");
    }
    // Extra columns are accepted while they are blank, as trailing tabs produce them.
    if (std::ranges::any_of(values.mid(qsizetype(fields.size())), [](const QString& v) { return !isBlank(v); }))
      throw RefusedFile(file, linePlace(index), {}, QString("die Zeile hat mehr als %1 Felder").arg(fields.size()));
    PlainValues record;
    for (std::size_t field = 0; field < fields.size(); ++field)
      record.push_back(fieldValue(values[qsizetype(field)], fields[field], file, index));
    articles.push_back(std::move(record));
  }
  // A file with nothing but a heading ends here, before the old articles are cleared.
  if (articles.empty()) throw RefusedFile(file, linePlace(0), {}, "die Datei enthält keine Artikel");
  table.clear();
  for (const PlainValues& article : articles) table.append(article);
  table.save(tableFile.folder, tableFile.name);
  return int(articles.size());
}

}  // namespace

int hgeinlesen(const QString& folder, const QString& catalogueFile) {
  // Read and check first: a catalogue that cannot be read, or any line of it that is cut off or does not fit, leaves
  // the articles as they were.
  const QString file = catalogueFile.trimmed();
  // The file is read while the arguments are evaluated, so a failure to read it comes before
  // takeArticles touches the table.
  return takeArticles(pathWithin(folder.trimmed(), "hgartikel.dbf"), file,
                      readChosenFile(pathWithin(folder.trimmed(), file), FileBound::import));
}

int hgeinlesen(const QString& folder, const QString& catalogueFile, const QByteArray& fetched) {
  const QString file = catalogueFile.trimmed();
  // An exception from here skips the write below, which keeps the former catalogue file in place.
  const int count = takeArticles(pathWithin(folder.trimmed(), "hgartikel.dbf"), file, fetched);
  const std::optional<Folder::Entry> catalogue = chosenFile(pathWithin(folder.trimmed(), file), true);
  catalogue->folder.write(catalogue->name, fetched);
  return count;
}

}  // namespace suppliers
