/*
 * Copies a device picture into a folder under "..\Images" and returns either its relative path or
 * an error text. The name is built from the reading and then checked against the target folder, so
 * that folder has to be resolved before a name can be chosen.
 */
#include "devices/combined/rules/topography_images.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/paths.h"

namespace devices {
namespace {

/// The picture folders that every copy makes sure of.
const QStringList pictureFolders{"..\\Images", "..\\Images\\Topo", "..\\Images\\Tonometer"};

QString baseName(const ImageOwner& owner, const QString& side) {
  return QString::number(owner.kd_nr) + "_" + QString::number(owner.lf_nr) + "_" + owner.datum.toString("yyyyMMdd") +
         "_" + QString(owner.time).remove(':') + "_" + side.trimmed();
}

/// The first name of the reading's pictures that is still free in the folder.
QString freeName(const QString& folder, const QString& base, const QString& extension) {
  const QString suffix = extension.isEmpty() ? QString() : "." + extension;
  QString name = base + suffix;
  // Counting starts at 2: with "..._R.png" taken, the next tries are "..._R_2.png" and
  // "..._R_3.png".
  for (int running = 2; QFileInfo::exists(folder + name); ++running)
    name = base + "_" + QString::number(running) + suffix;
  return name;
}

}  // namespace

ImageCopy imagecopy(const QString& source, const ImageOwner& owner, const QString& side, const QString& subfolder) {
  for (const QString& folder : pictureFolders) QDir().mkpath(resolveFolder(folder));
  const QString stored = "..\\Images\\" + subfolder;
  const QString folder = resolveFolder(stored);
  QDir().mkpath(folder);
  const QString name = freeName(folder, baseName(owner, side), QFileInfo(source).suffix());
  QFile file(source);
  // `QFile::copy` refuses to overwrite, so a name taken since the check ends in this error and not
  // in a lost picture.
  if (!file.copy(folder + name)) return {{}, "kopieren fehlgeschlagen mit Fehler " + QString::number(file.error())};
  return {stored + "\\" + name, {}};
}

}  // namespace devices
