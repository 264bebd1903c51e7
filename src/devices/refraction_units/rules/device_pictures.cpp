/*
 * Names device pictures after their owner and stores them below `..\Images`. `imagestringcopy`
 * builds the name and hands the actual writing as a callback to `storePicture`, which prepares the
 * folders and turns an `Error` into an empty path.
 */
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

namespace {

/// Makes the store's folders where they are missing, stores the picture by `write` and answers its stored path; empty
/// when it could not be written.
QString storePicture(const QString& subfolder, const QString& name, const std::function<void(const QString&)>& write) {
  const QString stored = "..\\Images\\" + subfolder + "\\" + name;
  try {
    // The parent comes first, since the other two lie in it. A `subfolder` other than these is not
    // made by this loop.
    for (const char* folder : {"..\\Images", "..\\Images\\Topo", "..\\Images\\Tonometer"})
      makeFolder(resolveFolder(folder));
    write(resolvePath(stored));
  } catch (const Error&) {
    return {};
  }
  return stored;
}

}  // namespace

QString imagestringcopy(const QByteArray& bytes, const QString& side, const PictureOwner& owner,
                        const QString& subfolder) {
  // "picture.jpg" lends only its suffix to the name; no such file is read.
  return storePicture(subfolder, pictureName(owner, side, "picture.jpg"),
                      [&](const QString& target) { writeFileWhole(target, bytes); });
}

QString bareFileName(const QString& path) {
  const QString trimmed = path.trimmed();
  // `lastIndexOf` gives -1 for an absent separator, so a plain name starts at -1 + 1 = 0 and comes
  // back whole.
  return trimmed.mid(int(std::max(trimmed.lastIndexOf('\\'), trimmed.lastIndexOf('/'))) + 1);
}

}  // namespace devices
