#pragma once

#include "core/folder.h"
#include "data/cursor.h"
#include "formats/dbase/structure.h"

// The dBase files that other programs deliver or read, as rows, each a file in its folder (a writer makes its
// folders). A table of the shop's is named in the folder that holds it; one that the user chose or a setting names
// is the entry that `chosenFile` answers for its path.
//
// Fields are matched by name and converted; those that one side lacks stay empty. In the file a name is cut to ten
// characters and, when that one is taken, ends in a number. A row's `recno` is its place in the file. Deleted records
// are skipped. Every write replaces the file whole or not at all.

/// The file's own structure.
TablePtr dbaseStructure(const Folder::Entry& file);
/// The names that the fields of the table get in a file, in their order.
QStringList dbaseFieldNames(const TableDef& table);
/// Visits the rows one by one, with the fields of `table`; false from `visit` stops.
void forEachDbaseRecord(const Folder::Entry& file, const TablePtr& table,
                        const std::function<bool(const Record&)>& visit, const DbaseOptions& options = {});
std::vector<Record> readDbase(const Folder::Entry& file, const TablePtr& table, const Condition& condition = {},
                              const DbaseOptions& options = {});
template <class T>
Rows<T> readDbase(const Folder::Entry& file, const Condition& condition = {}, const DbaseOptions& options = {}) {
  return rowsOf<T>(readDbase(file, tableOf<T>(), condition, options));
}

/// The file as a working list, with its own structure or as a T. Changes to the list stay in memory.
AnyCursor openDbase(const Folder::Entry& file, const DbaseOptions& options = {});
template <class T>
Cursor<T> openDbase(const Folder::Entry& file, const Condition& condition = {}, const DbaseOptions& options = {}) {
  return workingList(readDbase<T>(file, condition, options));
}

/// A new file with the fields of `table` except its blobs. It replaces one that is there.
void writeDbase(const Folder::Entry& file, const TableDef& table, const std::vector<Record>& rows,
                const DbaseOptions& options = {});
/// The cursor's rows in its order and filter.
void writeDbase(const Folder::Entry& file, const AnyCursor& cursor, const DbaseOptions& options = {});
template <class T>
void writeDbase(const Folder::Entry& file, const Rows<T>& rows, const DbaseOptions& options = {}) {
  writeDbase(file, *tableOf<T>(), {rows.begin(), rows.end()}, options);
}
template <class T>
void createDbase(const Folder::Entry& file, const DbaseOptions& options = {}) {
  writeDbase<T>(file, {}, options);
}

// Changing an existing file, which keeps its structure and code page.

void appendToDbase(const Folder::Entry& file, const std::vector<Record>& rows, const DbaseOptions& options = {});
template <class T>
void appendToDbase(const Folder::Entry& file, const Rows<T>& rows, const DbaseOptions& options = {}) {
  appendToDbase(file, std::vector<Record>(rows.begin(), rows.end()), options);
}
void replaceDbaseRows(const Folder::Entry& file, const std::vector<Record>& rows, const DbaseOptions& options = {});
template <class T>
void replaceDbaseRows(const Folder::Entry& file, const Rows<T>& rows, const DbaseOptions& options = {}) {
  replaceDbaseRows(file, std::vector<Record>(rows.begin(), rows.end()), options);
}
/// Writes the changed fields of rows that were read from this file.
void updateDbaseRows(const Folder::Entry& file, const std::vector<Record>& rows, const DbaseOptions& options = {});
/// All records in stored order, the deleted ones too, with their flags.
struct MarkedRows {
  std::vector<Record> rows;
  std::vector<bool> deleted;
};
MarkedRows readDbaseWithMarks(const Folder::Entry& file, const TablePtr& table);
/// Replaces the rows of the file, which keeps its structure, and sets their deletion flags.
void replaceDbaseRowsWithMarks(const Folder::Entry& file, const MarkedRows& rows);
/// Marks rows that were read from this file as deleted.
void deleteDbaseRows(const Folder::Entry& file, const std::vector<Record>& rows);
