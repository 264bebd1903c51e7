/*
 * Looks a field up in two places: in the dBase files of a folder, whose structures are read one by
 * one, and in the program's declared tables.
 */
#include "frame/support/field_search.h"

#include "core/error.h"
#include "core/files.h"
#include "core/paths.h"
#include "data/table.h"
#include "formats/dbase/dbase_file.h"

namespace {

bool hasField(const Folder& folder, const QString& name, const QString& field) {
  try {
    return DbaseReader(folder, name).structure().indexOf(field) >= 0;
  } catch (const Error&) {
    // One broken file counts as a miss, so the search goes on to the next.
    return false;
  }
}

}  // namespace

QStringList findFieldInTables(const QString& field, const Folder& tables) {
  QStringList hits;
  for (const QString& name : tables.files({"*.dbf"})) {
    // "alte kunden.dbf" comes out as "ALTE_KUNDEN_DBF".
    if (hasField(tables, name, field)) hits << stemOf(name).toUpper().replace(' ', '_') + "_DBF";
  }
  return hits;
}

QStringList declaredTablesWith(const QString& field) {
  QStringList hits;
  for (const TablePtr& table : declaredTables()) {
    if (table->find(field)) hits << table->name;
  }
  hits.sort();
  return hits;
}
