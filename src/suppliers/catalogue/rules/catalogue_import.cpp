/*
 * Imports a delivery of fixed-width .dat files into the .dbf tables of a catalogue folder. Both
 * importCatalogue functions settle the source folder and hand over to importFrom, which decides
 * for each table whether source and target exist, and reads all usable files into memory through
 * readDelivery. Only then are missing tables created and the rows exchanged by replaceAll. This
 * order matters: a file refused while reading stops the import before the first write.
 */
#include "suppliers/catalogue/rules/catalogue_import.h"

#include "core/error.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "data/dbase_rows.h"
#include "formats/fixed_width.h"
#include "formats/outside_file.h"

namespace suppliers {
namespace {

// The checked rows that wait in memory for one target table until every file has been read.
struct Replacement {
  QString path;
  std::vector<Record> rows;
};

/// Nothing when the text cannot be a value of the field.
std::optional<Value> valueOf(const QString& text, const FieldInfo& field) {
  // A control character such as a tab inside a field is refused for every field type.
  if (std::ranges::any_of(text, [](QChar c) { return c < u' '; })) return std::nullopt;
  switch (field.type) {
    case FieldType::Integer:
    case FieldType::Decimal: {
      // A blank number field is accepted and gets the default Decimal; text that does not parse is
      // refused.
      const auto number = isBlank(text) ? Decimal() : Decimal::parse(text.trimmed());
      return number ? std::optional<Value>(*number) : std::nullopt;
    }
    case FieldType::Date: {
      const QDate date = QDate::fromString(text, "yyyyMMdd");
      // A blank date is stored as an invalid QDate, meaning no date, while a filled one must be
      // real: "20230230" is refused.
      return date.isValid() || isBlank(text) ? std::optional<Value>(date) : std::nullopt;
    }
    // The test for empty text is needed because contains finds an empty string in any text.
    // Anything but T, Y, J or 1 counts as false and is not refused.
    case FieldType::Logical: return Value(!text.isEmpty() && QString("TYJ1").contains(text, Qt::CaseInsensitive));
    default: return Value(text);
  }
}

// Dates and logical values have a fixed length in the file, whatever width the field states.
int widthInFile(const FieldInfo& field) {
  if (field.type == FieldType::Date) return 8;
  return field.type == FieldType::Logical ? 1 : field.width;
}

std::vector<Record> readDelivery(const Folder::Entry& file, const TablePtr& table) {
  QList<int> widths;
  for (const FieldInfo& field : table->fields()) widths << widthInFile(field);
  const int lineWidth = std::accumulate(widths.begin(), widths.end(), 0);
  // Text from the first 0x1A on is dropped, as old DOS programs end a text file with that
  // character.
  const QString text =
      withUnixLineBreaks(fromExpectedWindows1252(file.folder.read(file.name, FileBound::import))).section('\x1A', 0, 0);

  std::vector<Record> rows;
  // The record number counts the rows taken so far, so after three good records the next is "Satz
  // 4"; empty lines are not counted.
  const auto refusal = [&](const QString& field, const QString& why) {
    return RefusedFile(lastNameOf(file.name), QString("Satz %1").arg(rows.size() + 1), field,
                       why + "; die Datei ist unvollständig oder passt nicht zu diesem Katalog");
  };
  for (const QStringView line : text.tokenize(u'\n', Qt::SkipEmptyParts)) {
    if (line.size() < lineWidth) {
      // Finds the first field that is not complete, to name it in the refusal. With widths 6, 6, 6
      // and 1, a line of 14 characters fills two fields and the third is named.
      qsizetype end = 0;
      int field = 0;
      while (field < widths.size() && end + widths[field] <= line.size()) end += widths[field++];
      throw refusal(table->fields()[std::size_t(std::min<qsizetype>(field, widths.size() - 1))].name,
                    QString("der Satz endet nach %1 von %2 Zeichen").arg(line.size()).arg(lineWidth));
    }
    // Blanks after the last field are tolerated; other text there shows that the layout does not
    // fit.
    if (!isBlank(line.mid(lineWidth))) throw refusal({}, QString("der Satz ist länger als %1 Zeichen").arg(lineWidth));
    const QStringList texts = splitFixed(line, widths);
    Record row(table);
    for (qsizetype i = 0; i < texts.size(); ++i) {
      const FieldInfo& field = table->fields()[std::size_t(i)];
      const auto value = valueOf(texts[i], field);
      if (!value) throw refusal(field.name, "\"" + texts[i].trimmed() + "\" ist kein Wert dieses Feldes");
      row.setValue(field, *value);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

/// When one table cannot be written, those before it get their old content back.
void replaceAll(const std::vector<Replacement>& replacements) {
  // All targets are tested before the first is changed, so a table in use stops the import with
  // nothing replaced.
  for (const Replacement& replacement : replacements) {
    if (!isChosenFileFree(replacement.path))
      throw Refusal(QString("Die Tabelle %1 ist gerade in Verwendung oder schreibgeschützt.\n"
                            "Der bisherige Katalog bleibt unverändert.")
                        .arg(replacement.path));
  }
  std::map<QString, QByteArray> replaced;
  try {
    for (const Replacement& replacement : replacements) {
      QByteArray before = readChosenFile(replacement.path);
      replaceDbaseRows(*chosenFile(replacement.path, true), replacement.rows);
      // Entered only after the rows were replaced, so the map holds just the tables that have to
      // be put back.
      replaced.emplace(replacement.path, std::move(before));
    }
  } catch (const Error&) {
    for (const auto& [path, before] : replaced) {
      const std::optional<Folder::Entry> table = chosenFile(path, true);
      table->folder.write(table->name, before);
    }
    throw;
  }
}

/// The name in the folder of the delivered file of that name in any letter case, as a delivery names it
/// ("lenstype.DAT").
QString deliveredName(const Folder& folder, const QString& name) {
  const QStringList names = folder.nonFolders();
  if (names.contains(name)) return name;
  const auto found = std::ranges::find_if(names, [&](const QString& file) { return sameText(file, name); });
  // Without a match the name is returned unchanged, and the caller's hasFile test then reports the
  // table as missing.
  return found == names.end() ? name : *found;
}

/// The import from the delivery in the folder `source`, which `sourceFolder` names; none where it is missing.
ImportReport importFrom(const CatalogueFormat& format, const QString& targetFolder, const std::optional<Folder>& source,
                        const QString& sourceFolder, CatalogueTables tables) {
  ImportReport report{sourceFolder};
  const auto targetOf = [&](const TablePtr& table) { return pathWithin(targetFolder, table->name + ".dbf"); };
  const auto hasTarget = [&](const TablePtr& table) { return hasChosenFile(targetOf(table)); };
  // A target's folder, made for a table that is written.
  const auto madeTarget = [&](const TablePtr& table) { return *chosenFile(targetOf(table), true); };
  // Settled once before anything is written, because the tables created later would change the
  // answer.
  const bool isNewFolder = std::ranges::none_of(format.delivered, hasTarget);

  std::vector<TablePtr> taken = format.delivered;
  if (tables == CatalogueTables::All) taken.insert(taken.end(), format.further.begin(), format.further.end());
  const auto isFurther = [&](const TablePtr& table) { return std::ranges::count(format.further, table) > 0; };
  std::vector<TablePtr> made;
  std::vector<Replacement> replacements;
  for (const TablePtr& table : taken) {
    const QString delivered = source ? deliveredName(*source, table->name + ".dat") : QString();
    const bool noSource = !source || !source->hasFile(delivered);
    // A folder of an import that left them out gets the further tables when a delivery brings them.
    const bool makeTarget = !isNewFolder && !noSource && isFurther(table) && !hasTarget(table);
    // Only noted here; the table is created after all files have been read.
    if (makeTarget) made.push_back(table);
    const bool noTarget = !isNewFolder && !makeTarget && !hasTarget(table);
    report.sourceMissing |= noSource;
    report.targetMissing |= noTarget;
    if (noSource || noTarget) {
      report.notImported << table->name;
    } else {
      const QString target = targetOf(table);
      // An existing table sets the record layout by its own structure, which may differ from the
      // format's. The format's definition serves where the table has yet to be created.
      replacements.push_back(
          {target,
           readDelivery({*source, delivered}, isNewFolder || makeTarget ? table : dbaseStructure(madeTarget(table)))});
    }
  }

  // A new folder gets every table of the format, further ones included, but only if at least one
  // file was read; otherwise no folder is made.
  if (isNewFolder && !replacements.empty()) {
    madeChosenFolder(targetFolder);
    for (const auto& tables : {format.delivered, format.further}) {
      for (const TablePtr& table : tables) {
        if (!hasTarget(table)) writeDbase(madeTarget(table), *table, {});
      }
    }
  }
  // These tables must exist before replaceAll, which reads the old content of each target.
  for (const TablePtr& table : made) writeDbase(madeTarget(table), *table, {});
  replaceAll(replacements);
  return report;
}

}  // namespace

ImportReport importCatalogue(const CatalogueFormat& format, const QString& targetFolder, const QString& priceFile,
                             CatalogueTables tables) {
  const QString chosen = resolvePath(priceFile);
  // The path may name the price file or the folder itself: a path ending in glpreis.dat gives its
  // folder for SF4, and any other path is taken as the folder.
  const QString sourceFolder = sameText(lastNameOf(chosen), format.priceFile) ? folderPathOf(chosen) + '/' : chosen;
  return importFrom(format, targetFolder, chosenFolder(sourceFolder), sourceFolder, tables);
}

ImportReport importCatalogue(const CatalogueFormat& format, const QString& targetFolder, const Folder& source,
                             CatalogueTables tables) {
  return importFrom(format, targetFolder, source, source.path() + '/', tables);
}

}  // namespace suppliers
