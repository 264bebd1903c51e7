#include "core/shop_boundary.h"

#include <algorithm>
#include <cerrno>

#include <QDir>
#include <QFileInfo>

#include "core/error.h"
#include "core/file_failures.h"
#include "core/files.h"
#include "core/paths.h"

using namespace file_failures;

namespace shop_boundary {

namespace {

/// The folders whose every entry the shop's group may replace, so that a link below them may have been made by any
/// of its members: the installation's root above its program folder, its data folder, and the root of the
/// installation whose data folder that is. The roots themselves are the administrator's to place.
QStringList shopFolders() {
  const Folders& installation = folders();
  QStringList roots;
  const auto add = [&](const QString& folder) {
    if (!folder.isEmpty()) roots << QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  };
  for (const QString& program : {installation.gcCurDir, installation.startFolder})
    if (!program.isEmpty()) add(QFileInfo(QDir::cleanPath(program)).path());
  if (const QString data = installation.gcDatabasePath; !data.isEmpty()) {
    add(data);
    const QString above = QFileInfo(QDir::cleanPath(data)).path();
    if (QFileInfo(above + "/program").isDir()) add(above);
  }
  return roots;
}

/// The names of a path from its top, as it names them: "." and doubled separators go, ".." stays.
QStringList namesOf(const QString& path) {
  const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + '/' + path;
  QStringList names = QDir::fromNativeSeparators(absolute).split('/', Qt::SkipEmptyParts);
  names.removeAll(".");
  return names;
}

}  // namespace

std::optional<ShopPlace> shopPlaceOf(const QString& path) {
  const QStringList names = namesOf(path);
  std::optional<ShopPlace> place;
  for (const QString& folder : shopFolders()) {
    const QStringList rootNames = namesOf(folder);
    if (names.size() <= rootNames.size() || names.mid(0, rootNames.size()) != rootNames) continue;
    if (place && place->root.size() <= folder.size()) continue;
    place = ShopPlace{folder, names.mid(rootNames.size())};
  }
  if (!place && isInShop(path))
    throw Error(QString("Der Pfad %1 ist nicht zulässig: Er führt mit \"..\" in die Installation.").arg(native(path)));
  return place;
}

std::optional<ShopPlace> folderPlaceOf(const QString& path) {
  if (std::optional<ShopPlace> place = shopPlaceOf(path)) return place;
  const QStringList names = namesOf(path);
  for (const QString& folder : shopFolders())
    if (namesOf(folder) == names) return ShopPlace{folder, {}};
  return std::nullopt;
}

std::optional<OpenedFolder> openedFolder(const QString& path, const QString& folder,
                                         const std::optional<ShopPlace>& place, qsizetype steps,
                                         OpenedFolder::Missing missing, int& code) {
  if (!place) {
    if (missing == OpenedFolder::Missing::Make && !QDir().mkpath(folder)) return code = errno, std::nullopt;
    return OpenedFolder::plain(folder);
  }
  try {
    return OpenedFolder::walk(place->root, place->names.mid(0, steps), missing);
  } catch (const WalkStopped& stopped) {
    if (stopped.link) refuseLink(path, stopped.place, stopped.target);
    if (stopped.code == EXDEV)
      throw Error(QString("Der Pfad %1 ist nicht zulässig: Er führt mit \"..\" aus dem Ordner %2 hinaus.")
                      .arg(native(path), native(place->root)));
    code = stopped.code;
    return std::nullopt;
  }
}

bool isInShop(const QString& path) {
  const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  return std::ranges::any_of(shopFolders(), [&](const QString& folder) { return absolute.startsWith(folder + '/'); });
}

}  // namespace shop_boundary
