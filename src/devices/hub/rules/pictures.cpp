#include "devices/hub/rules/pictures.h"

#include "core/error.h"
#include "core/paths.h"
#include "core/shop_folders.h"

namespace devices {
namespace {

/// The picture folders beside the program folder that every copy makes sure of.
const QStringList pictureFolders{"Images", "Images\\Topo", "Images\\Tonometer"};

QString baseName(const PictureOwner& owner, const QString& side) {
  return QStringList{QString::number(owner.kd_nr), QString::number(owner.lf_nr),
                     owner.taken.date().toString("yyyyMMdd"), owner.taken.time().toString("HHmmss"), side.trimmed()}
      .join('_');
}

/// The first name of the reading's pictures that is still free in the folder.
QString freeName(const Folder& folder, const QString& base, const QString& extension) {
  const QString suffix = extension.isEmpty() ? QString() : "." + extension;
  QString name = base + suffix;
  for (int running = 2; folder.hasFile(name); ++running) name = base + "_" + QString::number(running) + suffix;
  return name;
}

/// Makes the picture folders, finds the free name and stores the picture by `write`, which throws Error when it
/// fails.
PictureCopy storePicture(const QString& subfolder, const QString& base, const QString& extension,
                         const std::function<void(const Folder&, const QString&)>& write) {
  QString name;
  try {
    // They lie in the installation, where a link in the place of one is refused.
    const Folder root = rootFolder();
    for (const QString& each : pictureFolders) root.madeFolder(each);
    const Folder folder = root.madeFolder("Images\\" + subfolder);
    name = freeName(folder, base, extension);
    write(folder, name);
  } catch (const Error& error) {
    return {{}, "kopieren fehlgeschlagen mit Fehler: " + error.message()};
  }
  return {"..\\Images\\" + subfolder + "\\" + name, {}};
}

}  // namespace

PictureOwner readingPictures(qint64 kd_nr, qint64 lf_nr, const Measurement& values) {
  return {kd_nr, lf_nr, QDateTime(values.datum, QTime::fromString(values.uhrzeit, "HH:mm:ss"))};
}

PictureCopy imagecopy(const QString& source, const QString& side, const PictureOwner& owner, const QString& subfolder) {
  // Copied as the program writes it, since a copy by the system would keep the rights that the device gave it.
  return storePicture(subfolder, baseName(owner, side), extensionOf(source),
                      [&](const Folder& folder, const QString& name) { folder.write(name, readChosenFile(source)); });
}

PictureCopy imagestringcopy(const QByteArray& bytes, const QString& side, const PictureOwner& owner,
                            const QString& subfolder) {
  return storePicture(subfolder, baseName(owner, side), "jpg",
                      [&](const Folder& folder, const QString& name) { folder.write(name, bytes); });
}

void keepPicture(const PictureCopy& copy, const QString& side, Measurement& values, QStringList& notices) {
  if (!copy.error.isEmpty()) {
    notices.push_back(copy.error);
    return;
  }
  (side.trimmed() == "R" ? values.re_img : values.li_img) = copy.relativePath;
}

}  // namespace devices
