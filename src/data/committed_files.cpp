#include "data/committed_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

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

}  // namespace

QString pendingFilePath(const QString& path) {
  const QFileInfo file(path);
  return QDir(file.path()).filePath('~' + file.fileName() + ".tmp");
}

void writeFileOnCommit(Database& database, const QString& path, const QByteArray& content) {
  const QString pending = pendingFilePath(path);
  writeFileWhole(pending, content);
  Connection& connection = database.connection();
  connection.onRollback([pending] { QFile::remove(pending); });
  connection.onCommit([pending, path] { giveName(pending, path); });
}
