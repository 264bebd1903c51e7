#include "devices/refraction_units/rules/device_pictures.h"

#include <QFileInfo>

#include "core/error.h"
#include "core/files.h"
#include "core/paths.h"

namespace devices {

QString pictureName(const PictureOwner& owner, const QString& side, const QString& sourceFile) {
  const QString suffix = QFileInfo(sourceFile).suffix();
  return QStringList{QString::number(owner.kd_nr), QString::number(owner.lf_nr),
                     owner.taken.date().toString("yyyyMMdd"), owner.taken.time().toString("HHmmss"), side.trimmed()}
             .join('_') +
         (suffix.isEmpty() ? QString() : "." + suffix);
}

QString imagecopy(const QString& source, const QString& side, const PictureOwner& owner, const QString& subfolder) {
  for (const char* folder : {"..\\Images", "..\\Images\\Topo", "..\\Images\\Tonometer"})
    makeFolder(resolveFolder(folder));
  const QString stored = "..\\Images\\" + subfolder + "\\" + pictureName(owner, side, source);
  try {
    copyFile(source, resolvePath(stored));
  } catch (const Error&) {
    return {};
  }
  return stored;
}

QString bareFileName(const QString& path) {
  const QString trimmed = path.trimmed();
  return trimmed.mid(int(std::max(trimmed.lastIndexOf('\\'), trimmed.lastIndexOf('/'))) + 1);
}

}  // namespace devices
