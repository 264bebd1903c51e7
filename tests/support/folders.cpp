/*
 * Splits whole paths into the folder that holds a file and its name there, the pair that the
 * core's file functions take.
 */
#include "support/folders.h"

#include "core/file_failures.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/shop_folders.h"

QString sourcePath(const QString& relative) { return QString(ZELTO_SOURCE_DIR) + '/' + relative; }

void appendAt(const QString& path, const QByteArray& content) {
  const std::optional<Folder::Entry> file = chosenFile(path, true);
  file->folder.append(file->name, content);
}

Folder::Entry fileAt(const QString& path) { return *chosenFile(path, true); }

bool hasAnythingAt(const QString& path) {
  // A folder's path may end with its separator.
  QString entry = path;
  while (entry.size() > 1 && entry.endsWith('/')) entry.chop(1);
  // By now "/tmp/a//" has become "/tmp/a", while "/" alone has kept its one character. No folder
  // at that place gives false.
  const std::optional<Folder> folder = Folder::at(folderPathOf(entry));
  return folder && folder->has(lastNameOf(entry));
}

IniFile iniFileAt(const QString& path) { return IniFile(fileAt(path)); }

QString notAFile(const QString& path) { return file_failures::described(file_failures::placeOf(path), path); }
