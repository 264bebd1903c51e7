/*
 * Turns a dBase table into an editable working list and writes it back. openDataSource reads the
 * rows with their deletion flags, lays the typed texts over them by position, adds the mark and
 * sort fields and applies a stored sort. storeDataSource puts such a list back into record order
 * and splits the marks off again. The record number kept on a row ties the two directions
 * together. Companion files are found through the table's own folder and stem.
 */
#include "messaging/mailmerge/rules/data_source.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "core/files.h"
#include "core/folder.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "core/unwritten_texts.h"
#include "data/dbase_rows.h"
#include "formats/dbase/dbase_file.h"
#include "messaging/mailmerge/rules/data_source_edits.h"
#include "messaging/mailmerge/rules/typed_texts.h"

namespace messaging {
namespace {

QString companion(const QString& dataSource, const QString& extension) {
  return folderPathOf(dataSource) + "/" + stemOf(dataSource) + extension;
}

/// Removes a file of that name in any letter case.
void removeBeside(const QString& path) {
  // A folder that cannot be found gives an empty list of names, so there is simply nothing to
  // remove.
  const std::optional<Folder> folder = chosenFolder(folderPathOf(path));
  for (const QString& name : folder ? folder->files() : QStringList()) {
    if (name.compare(lastNameOf(path), Qt::CaseInsensitive) == 0) folder->remove(name);
  }
}

TablePtr withEditorFields(const TablePtr& file) {
  // Extends a copy, because openDataSource still needs the file's own structure, without the two
  // editor fields, to read the rows.
  auto table = std::make_shared<TableDef>(*file);
  table->addField(markField);
  table->addField(sortField);
  return table;
}

}  // namespace

QString mailMergeFolder(const QString& name) { return programFolder().madeFolder("Serienbrief/" + name).path(); }

QString dataSheetOf(const QString& dataSource) { return companion(dataSource, ".xls"); }

Folder::Entry chosenTable(const QString& path, bool make) {
  std::optional<Folder::Entry> file = chosenFile(path, make);
  // Must not return when the table is missing, since the next line takes the value out of the
  // optional.
  if (!file) refuseMissingTable(path);
  return *std::move(file);
}

QString layoutFileOf(const QString& dataSource) {
  // For example, "mai-2.dbf" has its layout in "mai_2.mem". Only the stem is changed, so hyphens
  // in the folder path stay.
  return folderPathOf(dataSource) + "/" + stemOf(dataSource).replace('-', '_') + ".mem";
}

bool hasLayout(const QString& dataSource) { return hasChosenFile(layoutFileOf(dataSource)); }

// The guard object has to live through both writes, so keep it ahead of them in this scope. The
// removals come last and touch only files that the new table does not use.
void saveSelection(const QString& path, const AnyCursor& selection) {
  // The table keeps its typed texts beside it.
  const UnwrittenTexts typedBeside(UnwrittenTexts::Kept::Elsewhere);
  writeDbase(chosenTable(path, true), selection);
  writeTypedTexts(path, selection.table(), selection.records());
  // What belonged to an earlier data source of this name: its index, its layout, and a memo file that the new one
  // does not have.
  removeBeside(companion(path, ".cdx"));
  removeBeside(layoutFileOf(path));
  bool memos = false;
  for (const FieldInfo& field : selection.table().fields()) memos = memos || field.type == FieldType::Memo;
  // One memo field is enough to keep both possible memo files, since the new table may then have
  // its texts in one of them.
  if (!memos) {
    removeBeside(companion(path, ".fpt"));
    removeBeside(companion(path, ".dbt"));
  }
}

qint64 rowCount(const QString& path) {
  const Folder::Entry table = chosenTable(path);
  return qint64(readDbaseWithMarks(table, dbaseStructure(table)).rows.size());
}

// Returns a list that stands on its first row in sort order. Rows, deletion flags and typed texts
// are matched by their zero-based position in the file, so no row may be skipped or reordered
// before the loop ends.
AnyCursor openDataSource(const QString& path) {
  const Folder::Entry source = chosenTable(path);
  const TablePtr file = dbaseStructure(source);
  const TablePtr table = withEditorFields(file);
  MarkedRows marked = readDbaseWithMarks(source, file);
  const TypedTexts typed(path);
  std::vector<Record> rows;
  for (size_t index = 0; index < marked.rows.size(); ++index) {
    Record row(table);
    row.copyFrom(marked.rows[index]);
    typed.apply(qint64(index), row);
    row.setValue(markField, bool(marked.deleted[index]));
    // Until a sort is applied, sortindex is simply the file order, counted from 0.
    row.setValue(sortField, qint64(index));
    // Keeps the record number from the file. The editing functions go to rows by it, and
    // storeDataSource restores the file order from it.
    row.markStored(marked.rows[index].recno());
    rows.push_back(row);
  }
  AnyCursor cursor = AnyCursor::workingList(table, std::move(rows));
  if (hasLayout(path)) {
    const EditorLayout layout = readLayout(path);
    // Only the user's own sort is rebuilt here. With a field's name as the order, or with no
    // entries, the rows stay in file order.
    if (layout.order == "sortindex" && !layout.sortEntries.isEmpty()) {
      sortRows(cursor, layout.sortEntries, layout.descending);
    }
  }
  cursor.first();
  return cursor;
}

std::vector<FieldInfo> dataFields(const AnyCursor& rows) {
  std::vector<FieldInfo> fields;
  for (const FieldInfo& field : rows.table().fields()) {
    if (field.hash != markField.hash && field.hash != sortField.hash) fields.push_back(field);
  }
  return fields;
}

// Sorting by record number undoes whatever order the user sees. The table and the typed texts are
// then written from the same vector, so position n means the same row in both when the source is
// opened again.
void storeDataSource(const QString& path, const AnyCursor& rows) {
  std::vector<Record> records = rows.records();
  std::stable_sort(records.begin(), records.end(),
                   [](const Record& a, const Record& b) { return a.recno() < b.recno(); });
  MarkedRows marked;
  for (const Record& record : records) {
    marked.rows.push_back(record);
    marked.deleted.push_back(record.value(markField).toBool());
  }
  // The table keeps its typed texts beside it.
  const UnwrittenTexts typedBeside(UnwrittenTexts::Kept::Elsewhere);
  replaceDbaseRowsWithMarks(chosenTable(path), marked);
  writeTypedTexts(path, rows.table(), marked.rows);
}

std::vector<Record> rowsInRange(const AnyCursor& rows, Range range) {
  std::vector<Record> taken;
  for (const Record& row : rows.records()) {
    const bool marked = row.value(markField).toBool();
    // For Unmarked the inner comparison is false, so rows with a false mark match; for Marked it
    // is true and the marked rows match.
    if (range == Range::All || marked == (range == Range::Marked)) taken.push_back(row);
  }
  return taken;
}

// Content that is not a JSON object gives an empty layout: no columns, an empty order, no sort
// entries and ascending direction. The keys must stay the same as those in writeLayout.
EditorLayout readLayout(const QString& dataSource) {
  const QJsonObject stored = QJsonDocument::fromJson(readChosenFile(layoutFileOf(dataSource))).object();
  EditorLayout layout;
  for (const QJsonValue& column : stored["columns"].toArray()) {
    layout.columns.push_back({column["name"].toString(), column["position"].toInt(), column["width"].toInt()});
  }
  layout.order = stored["order"].toString();
  for (const QJsonValue& entry : stored["sort"].toArray()) layout.sortEntries << entry.toString();
  layout.descending = stored["descending"].toBool();
  return layout;
}

void writeLayout(const QString& dataSource, const EditorLayout& layout) {
  QJsonArray columns;
  for (const EditorLayout::Column& column : layout.columns) {
    columns.append(QJsonObject{{"name", column.name}, {"position", column.position}, {"width", column.width}});
  }
  const QJsonObject stored{{"columns", columns},
                           {"order", layout.order},
                           {"sort", QJsonArray::fromStringList(layout.sortEntries)},
                           {"descending", layout.descending}};
  const std::optional<Folder::Entry> file = chosenFile(layoutFileOf(dataSource), true);
  file->folder.write(file->name, QJsonDocument(stored).toJson());
}

}  // namespace messaging
