#pragma once

#include <QStringList>

#include "core/folder.h"

// How the installer compares the folders of installations, reaches those that the administrator names and names them
// in what it reports.

namespace installation {

/// Whether a folder stands at a path that the administrator or a row of the chain's installations names: a look,
/// which makes and holds nothing. Where the installer then works in that folder, it opens it as an installation's
/// (`findInstallation`, `installationFolder`), which takes names as stored.
bool isFolder(const QString& path);
/// Whether the two paths name the same folder or file, as their text says.
bool samePath(const QString& one, const QString& other);
/// Whether the path is one of the folders or lies below one of them, as their text says.
bool liesBelow(const QString& path, const QStringList& folders);
/// The folder at the path that the administrator named (a sample shop, the program folder of the root that he named),
/// opened once to be handed on. Throws Error "Das Verzeichnis … ist nicht vorhanden." where it is missing.
Folder requireFolder(const QString& path);

/// A delivery, at the path that the administrator named, opened once to be handed on.
class Delivery {
 public:
  explicit Delivery(const QString& path);
  /// The delivery's folder, which holds the folders of these names ("program", "workstation"). Throws Error "Das
  /// Verzeichnis … ist nicht vorhanden." for the first that is missing, naming it below the path as given.
  Folder with(const QStringList& names) const;

 private:
  QString path_;
  std::optional<Folder> folder_;
};

/// A name as a report shows it, in one line: a control character in it, a line break above all, is shown by its
/// code, so that no name of a folder can make a line of its own.
QString inOneLine(const QString& name);
/// The paths in one line, in the form of the system's own.
QString inNativeForm(const QStringList& paths);

}  // namespace installation
