#include "core/files_in_use.h"

#include <QFileInfo>
#include <QHash>

namespace {

/// The files held, by their one name, with how many windows hold each. Only the windows' thread holds files.
QHash<QString, int>& held() {
  static QHash<QString, int> files;
  return files;
}

QString keyOf(const QString& path) {
  const QFileInfo file(path);
  const QString canonical = file.canonicalFilePath();
  // The shop's folders may be shared from Windows, where a name is the same in any letter case.
  return (canonical.isEmpty() ? file.absoluteFilePath() : canonical).toLower();
}

}  // namespace

FileInUse::FileInUse(const QString& path) : key_(keyOf(path)) { ++held()[key_]; }

FileInUse::~FileInUse() {
  if (--held()[key_] <= 0) held().remove(key_);
}

bool FileInUse::isHeld(const QString& path) { return !path.isEmpty() && held().contains(keyOf(path)); }
