#include "data/committed_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <filesystem>
#include <set>

#include "core/error.h"
#include "core/files.h"
#include "data/engine/connection.h"

namespace {

/// Replaces the target in one step, as far as the file system allows.
void giveName(const QString& pending, const QString& path) {
  std::error_code failure;
  std::filesystem::rename(std::filesystem::path(pending.toStdU16String()), std::filesystem::path(path.toStdU16String()),
                          failure);
  if (failure)
    throw Error(QString("Die Datei %1 kann nicht angelegt werden (%2).")
                    .arg(QDir::toNativeSeparators(path), QString::fromStdString(failure.message())));
}

/// A pending file is held by the lock beside it while its transaction lives. The lock of a killed run on this
/// computer is free at once; one of another computer after an hour, far longer than any transaction runs.
std::unique_ptr<QLockFile> holdOf(const QString& pending) {
  auto hold = std::make_unique<QLockFile>(pending + ".lock");
  hold->setStaleLockTime(3600 * 1000);
  return hold;
}

/// Removes the pending files of killed or broken runs in the folder, those that no living transaction holds.
void removeAbandoned(const QString& folder) {
  const QDir directory(folder);
  std::set<QString> pendings;
  for (QString name : directory.entryList({"~*.tmp", "~*.tmp.lock"}, QDir::Files | QDir::Hidden))
    pendings.insert(directory.filePath(name.endsWith(".lock") ? name.chopped(5) : name));
  for (const QString& pending : pendings) {
    const auto hold = holdOf(pending);
    if (hold->tryLock(0)) QFile::remove(pending);
  }
}

}  // namespace

QString pendingFilePath(const QString& path) {
  const QFileInfo file(path);
  return QDir(file.path()).filePath('~' + file.fileName() + ".tmp");
}

void writeFileOnCommit(Database& database, const QString& path, const QByteArray& content) {
  const QString pending = pendingFilePath(path);
  makeFolder(QFileInfo(pending).path());
  removeAbandoned(QFileInfo(pending).path());
  std::shared_ptr<QLockFile> hold = holdOf(pending);
  if (!hold->tryLock(5000)) {
    if (hold->error() == QLockFile::UnknownError && !hasRoomFor(pending, 4096)) throw Error(diskFullMessage(path));
    throw Error(QString("Die Datei %1 wird gerade an einem anderen Arbeitsplatz geschrieben.")
                    .arg(QDir::toNativeSeparators(path)));
  }
  writeFileWhole(pending, content);
  Connection& connection = database.connection();
  connection.onRollback([pending, hold] {
    QFile::remove(pending);
    hold->unlock();
  });
  connection.onCommit([pending, path, hold] {
    giveName(pending, path);
    hold->unlock();
  });
}
