#include "frame/support/field_search.h"

#include <QDir>

#include "core/error.h"
#include "data/table.h"
#include "formats/dbase/dbase_file.h"

namespace {

bool hasField(const QString& path, const QString& field) {
  try {
    return DbaseReader(path).structure().indexOf(field) >= 0;
  } catch (const Error&) {
    return false;
  }
}

}  // namespace

QStringList findFieldInTables(const QString& field, const QString& folder) {
  QStringList hits;
  for (const QFileInfo& file : QDir(folder).entryInfoList({"*.dbf"}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
    if (hasField(file.filePath(), field)) hits << file.completeBaseName().toUpper().replace(' ', '_') + "_DBF";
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
