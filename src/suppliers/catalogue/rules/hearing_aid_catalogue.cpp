#include "suppliers/catalogue/rules/hearing_aid_catalogue.h"

#include "core/error.h"
#include "core/files.h"
#include "core/paths.h"
#include "formats/dbase/dbase_file.h"
#include "formats/separated_text.h"

namespace suppliers {
namespace {

/// A value of the file in the kind of the table's field.
PlainValue fieldValue(const QString& text, const DbaseField& field, int line) {
  const QString value = text.trimmed();
  switch (field.type) {
    case DbaseType::Character:
    case DbaseType::Memo: return value;
    case DbaseType::Logical: return value.toUpper() == "T" || value.toUpper() == "J" || value == "1";
    case DbaseType::Date: return QDate::fromString(value, value.contains('.') ? "dd.MM.yyyy" : "yyyyMMdd");
    default: {
      if (value.isEmpty()) return Decimal();
      const auto number = Decimal::parse(value);
      if (!number) throw Error(QString("Zeile %1: \"%2\" ist keine Zahl für %3.").arg(line).arg(value, field.name));
      return *number;
    }
  }
}

}  // namespace

QStringList hearingAidCatalogueFiles(const QString& folder) {
  DbaseReader suppliers(pathWithin(folder, "hgliefer.dbf"));
  const int column = suppliers.structure().indexOf("lieferant");
  QStringList files;
  while (const auto record = suppliers.next()) {
    if (record->deleted || column < 0) continue;
    const QString file = std::get<QString>(record->values[std::size_t(column)]).trimmed();
    if (!file.isEmpty()) files << file;
  }
  return files;
}

int hgeinlesen(const QString& folder, const QString& catalogueFile) {
  const QString tablePath = pathWithin(folder.trimmed(), "hgartikel.dbf");
  // Read first: a catalogue that cannot be read leaves the articles as they were.
  const QList<QStringList> lines = parseSeparated(
      fromWindows1252(readFile(pathWithin(folder.trimmed(), catalogueFile.trimmed()), FileBound::import)), '\t');
  DbaseTable table = DbaseTable::load(tablePath);
  const std::vector<DbaseField>& fields = table.structure().fields;
  const int numberColumn = table.structure().indexOf("katalognr");
  std::vector<PlainValues> articles;
  for (qsizetype index = 0; index < lines.size(); ++index) {
    const QStringList& values = lines[index];
    if (numberColumn >= 0 && values.value(numberColumn).trimmed().toUpper() == "KATALOGNR") continue;
    PlainValues record;
    for (std::size_t field = 0; field < fields.size() && qsizetype(field) < values.size(); ++field) {
      record.push_back(fieldValue(values[qsizetype(field)], fields[field], int(index) + 1));
    }
    articles.push_back(std::move(record));
  }
  table.clear();
  for (const PlainValues& article : articles) table.append(article);
  table.save(tablePath);
  return int(articles.size());
}

}  // namespace suppliers
