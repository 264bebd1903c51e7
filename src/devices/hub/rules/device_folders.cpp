#include "devices/hub/rules/device_folders.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/shop_folders.h"

namespace devices {

QStringList filesWithExtension(const QString& folder, const QString& extension) {
  QStringList found;
  if (folder.isEmpty()) return found;
  const std::optional<Folder> files = chosenFolder(folder);
  for (const QString& name : files ? files->files() : QStringList()) {
    if (extensionOf(name).compare(extension, Qt::CaseInsensitive) == 0) found.push_back(files->pathOf(name));
  }
  return found;
}

CustomerFiles customerFiles(const QString& folder, const QString& surname, const QString& firstName,
                            const QString& extension, bool otherText) {
  CustomerFiles result;
  const QString key = surname.trimmed() + "_" + firstName.trimmed() + "_";
  if (surname.trimmed().isEmpty()) return result;
  for (const QString& path : filesWithExtension(folder, extension)) {
    const QString name = lastNameOf(path);
    const qsizetype at = name.indexOf(key, 0, Qt::CaseInsensitive);
    if (at == 0) {
      result.files.push_back(path);
    } else if (at > 0 && otherText) {
      (name.at(at - 1).isLetter() ? result.similar : result.files).push_back(path);
    }
  }
  return result;
}

}  // namespace devices
