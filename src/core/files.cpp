#include "core/files.h"

#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/error.h"
#include "core/file_failures.h"
#include "core/files_in_use.h"
#include "core/paths.h"

using namespace file_failures;

// Each function names the folder that holds its path's file, and that `Folder` does the rest.

namespace {

/// The entry of the path, its folder made where it is missing.
Folder::Entry madeEntry(const QString& path) {
  std::optional<Folder::Entry> entry = Folder::entryAt(path, true);
  if (!entry)
    throw Error(QString("Das Verzeichnis %1 kann nicht angelegt werden.").arg(native(QFileInfo(path).path())));
  return std::move(*entry);
}

void writeWhole(const QString& path, const QByteArray& content, std::optional<QFileDevice::Permissions> rights) {
  // A folder moved away meanwhile is walked to again, as it stands at its name now.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const Folder::Entry entry = madeEntry(path);
    try {
      return rights ? entry.folder.write(entry.name, content, *rights) : entry.folder.write(entry.name, content);
    } catch (const FolderMovedAway&) {
    }
  }
  throw Error(movedAwayMessage(path));
}

}  // namespace

bool openToRead(QFile& file, const QString& path) {
  const std::optional<Folder::Entry> entry = Folder::entryAt(path);
  return entry && entry->folder.openToRead(file, entry->name);
}

QByteArray readFile(const QString& path, qint64 bound) {
  int code = 0;
  const std::optional<Folder::Entry> entry = Folder::entryAt(path, false, &code);
  if (!entry) failReading(path, code);
  return entry->folder.read(entry->name, bound);
}

std::optional<QByteArray> readFileIfThere(const QString& path, qint64 bound) {
  const std::optional<Folder> folder = Folder::at(folderPathOf(path));
  return folder ? folder->readIfThere(lastNameOf(path), bound) : std::nullopt;
}

bool hasFileAt(const QString& path) {
  const std::optional<Folder> folder = Folder::at(folderPathOf(path));
  return folder && folder->hasFile(lastNameOf(path));
}

bool hasAnythingAt(const QString& path) {
  // A folder's path may end with its separator.
  QString entry = path;
  while (entry.size() > 1 && entry.endsWith('/')) entry.chop(1);
  const std::optional<Folder> folder = Folder::at(folderPathOf(entry));
  return folder && folder->has(lastNameOf(entry));
}

void writeFileWhole(const QString& path, const QByteArray& content) { writeWhole(path, content, std::nullopt); }

void writeFileWhole(const QString& path, const QByteArray& content, QFileDevice::Permissions rights) {
  writeWhole(path, content, rights);
}

void appendToFile(const QString& path, const QByteArray& content) {
  const Folder::Entry entry = madeEntry(path);
  entry.folder.append(entry.name, content);
}

void copyFile(const QString& source, const QString& target, qint64 bound) {
  writeFileWhole(target, readFile(source, bound));
}

void makeFolder(const QString& path) { Folder::made(path); }

bool removeFile(const QString& path) {
  const std::optional<Folder::Entry> entry = Folder::entryAt(path);
  return entry && entry->folder.remove(entry->name);
}

QString renameFile(const QString& from, const QString& to) {
  if (QDir::cleanPath(QFileInfo(from).path()) != QDir::cleanPath(QFileInfo(to).path()))
    throw Error(QString("Die Datei %1 kann nur in ihrem Ordner umbenannt werden.").arg(native(from)));
  int code = 0;
  const std::optional<Folder::Entry> target = Folder::entryAt(to, false, &code);
  const std::optional<Folder::Entry> source = Folder::entryAt(from);
  if (!target || !source) return QString("Das System meldet: %1.").arg(QString::fromLocal8Bit(std::strerror(code)));
  return target->folder.rename(source->name, target->name);
}

bool canMakeFileIn(const QString& folder) {
  const std::optional<Folder> opened = Folder::at(folder);
  return opened && opened->canMakeFile();
}

bool isFileFree(const QString& path) {
  if (FileInUse::isHeld(path)) return false;
  const std::optional<Folder::Entry> entry = Folder::entryAt(path);
  return !entry || entry->folder.isFree(entry->name);
}

QString safeFileName(const QString& name) {
  static const QRegularExpression forbidden(R"([\\/:*?"<>|\x00-\x1F])");
  static const QRegularExpression dots(R"(\.{2,})");
  static const QRegularExpression ends(R"(^[. ]+|[. ]+$)");
  const QString safe = QString(name).remove(forbidden).replace(dots, ".").remove(ends);
  return safe.isEmpty() ? "_" : safe;
}

QString freeFilePath(const QString& folder, const QString& fileName) {
  const QString name = safeFileName(fileName);
  const qsizetype extension = name.contains('.') ? name.lastIndexOf('.') : name.size();
  QString path = pathWithin(folder, name);
  for (int number = 2; QFileInfo::exists(path); ++number) {
    path = pathWithin(folder, name.left(extension) + '_' + QString::number(number) + name.mid(extension));
  }
  return path;
}
