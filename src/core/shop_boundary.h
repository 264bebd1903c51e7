#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/opened_folders.h"

// The shop's boundary, for core's own file code: which paths lie below the shop's folders, where every entry is
// reached by handles walked from their root with no link followed, and the one place where a path is resolved to its
// folder, opened.

namespace shop_boundary {

/// Where a path lies below one of the shop's folders: that folder, the widest that holds it, and the names from it
/// to the path.
struct ShopPlace {
  QString root;
  QStringList names;
};

/// The place of the path below the shop's folders; nothing outside them. A path that comes into them only by a ".."
/// is refused, since no text can say where that leads.
std::optional<ShopPlace> shopPlaceOf(const QString& path);
/// The place of a folder: as `shopPlaceOf`, and one of the shop's folders itself, with no names from it, so that what
/// lies below it is walked from its handle too.
std::optional<ShopPlace> folderPlaceOf(const QString& path);
/// Whether the path lies below the folders of the installation of `folders()`: its root above the program folder, its
/// data folder, and the root of the installation whose data folder that is. The shop's group may replace anything
/// there, so any of its members may have made a link there, to lead the program's reading and writing elsewhere.
bool isInShop(const QString& path);

/// The folder `folder` of the path, the first `steps` names of its place below its shop's folder or, outside them, at
/// its path as it stands, opened: below them walked by handles, no link followed, and made where it is missing when
/// asked. Throws Error for a link on the way or a ".." out of the shop's folder; answers nothing, with the system's
/// code, where the walk stops otherwise.
std::optional<OpenedFolder> openedFolder(const QString& path, const QString& folder,
                                         const std::optional<ShopPlace>& place, qsizetype steps,
                                         OpenedFolder::Missing missing, int& code);

}  // namespace shop_boundary
