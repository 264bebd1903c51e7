#include "core/shop_folders.h"

#include <QDir>

#include "core/error.h"
#include "core/file_failures.h"
#include "core/files.h"
#include "core/files_in_use.h"
#include "core/paths.h"

Folder rootFolder() { return installationFolder(folderPathOf(QDir::cleanPath(folders().gcCurDir))); }
Folder programFolder() { return installationFolder(folders().gcCurDir); }
Folder dataFolder() { return installationFolder(folders().gcDatabasePath); }
Folder workstationFolder() { return installationFolder(folders().gcLocalIniDir); }
Folder tempFolder() { return installationFolder(folders().gcLocalTempDir); }
Folder templatesFolder() { return installationFolder(programPath("reports")); }

std::optional<Folder::Entry> chosenFile(const QString& path, bool make) {
  std::optional<Folder::Entry> entry = path.isEmpty() ? std::nullopt : Folder::entryAt(path, make);
  if (!entry && make)
    throw Error(
        QString("Das Verzeichnis %1 kann nicht angelegt werden.").arg(QDir::toNativeSeparators(folderPathOf(path))));
  return entry;
}

QByteArray readChosenFile(const QString& path, qint64 bound) {
  int code = 0;
  const std::optional<Folder::Entry> entry = Folder::entryAt(path, false, &code);
  if (!entry) file_failures::failReading(path, code);
  return entry->folder.read(entry->name, bound);
}

bool hasChosenFile(const QString& path) {
  const std::optional<Folder::Entry> entry = chosenFile(path);
  return entry && entry->folder.hasFile(entry->name);
}

bool isChosenFileFree(const QString& path) {
  if (FileInUse::isHeld(path)) return false;
  const std::optional<Folder::Entry> entry = chosenFile(path);
  return !entry || entry->folder.isFree(entry->name);
}

void refuseLinkAt(const Folder& folder, const QString& name) { refuseLinkInShop(folder.pathOf(name)); }

bool hasRoomIn(const Folder& folder, qint64 bytes) { return hasRoomFor(folder.path(), bytes); }

QString diskFullMessageFor(const Folder& folder, const QString& name) { return diskFullMessage(folder.pathOf(name)); }

qint64 copyContentInto(QFile& source, QFile& target, qint64 bound, const Folder& folder, const QString& shown) {
  return copyFileContent(source, target, bound, folder.pathOf(shown));
}

std::optional<Folder> chosenFolder(const QString& path, bool make) {
  if (path.isEmpty()) return std::nullopt;
  // A setting's folder ends with a separator ("C:\\Elda\\"), which the names in it do not repeat.
  QString folder = path;
  while (folder.size() > 1 && folder.endsWith('/')) folder.chop(1);
  return make ? Folder::made(folder) : Folder::at(folder);
}
