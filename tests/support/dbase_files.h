#pragma once

#include "core/folder.h"
#include "core/paths.h"
#include "formats/dbase/dbase_file.h"

// The dBase tables that a test makes and reads back, by their paths.

/// Saves the table as the file of the path, making its folder.
inline void saveTableAt(const DbaseTable& table, const QString& path) {
  table.save(Folder::made(folderPathOf(path)), lastNameOf(path));
}

/// The table of the file of the path.
inline DbaseTable tableAt(const QString& path, const DbaseOptions& options = {}) {
  return DbaseTable::load(Folder::made(folderPathOf(path)), lastNameOf(path), options);
}
