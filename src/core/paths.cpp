/*
 * Resolves stored paths in three steps: slashes are unified, the path is made absolute and clean
 * against a base, and inRealCase then looks up the spelling on disk. Names from data go through
 * pathWithin first, which refuses those that climb out of their folder. The installation's folders
 * come from the one shared Folders object, which has to be filled before programPath and its
 * siblings are called: with an empty folder they throw Error.
 */
#include "core/paths.h"

#include "core/error.h"

namespace {

QString withSlashes(QString path) { return path.replace('\\', '/'); }

/// The existing file or folder that differs from a clean absolute path only in letter case, as far as there is one.
QString inRealCase(const QString& path) {
  if (QFileInfo::exists(path)) return path;
  const qsizetype slash = path.lastIndexOf('/');
  // Ends the climb: for "/Data" the parent is the empty text, which comes back unchanged and
  // becomes "/" with the slash added.
  if (slash < 0 || slash == path.size() - 1) return path;
  const QString parent = inRealCase(path.left(slash)) + '/';
  const QString name = path.mid(slash + 1);
  // The parent may have been respelled by now, so the exact name gets another chance before the
  // folder is searched.
  if (QFileInfo::exists(parent + name)) return parent + name;
  // Of two that differ only in letter case, the first by their names, whatever order the disk lists them in, so that
  // every workstation finds the same one.
  QString found;
  for (QDirIterator entries(parent, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); entries.hasNext();) {
    entries.next();
    const QString entry = entries.fileName();
    if (entry.compare(name, Qt::CaseInsensitive) == 0 && (found.isEmpty() || entry < found)) found = entry;
  }
  return parent + (found.isEmpty() ? name : found);
}

QString withSlashAtEnd(const QString& path) { return path.isEmpty() || path.endsWith('/') ? path : path + '/'; }

}  // namespace

Folders& folders() {
  static Folders installation;
  return installation;
}

QString resolvePath(const QString& stored, const QString& base) {
  QString path = stored.trimmed();
  if (path.isEmpty()) return {};
  // Must come before the slashes are turned, or "\data" would become the absolute "/data" instead
  // of "./data". Two backslashes, a network path, are left alone.
  if (path.startsWith('\\') && !path.startsWith("\\\\")) path.prepend('.');
  path = withSlashes(path);
  if (QDir::isRelativePath(path) && base.isEmpty()) {
    throw Error(QString("Der Pfad %1 kann ohne Programmverzeichnis nicht aufgelöst werden.").arg(stored));
  }
  const QString real = inRealCase(QDir::cleanPath(QDir(withSlashes(base)).absoluteFilePath(path)));
  // cleanPath drops a slash at the end, so it is put back here.
  return path.endsWith('/') ? withSlashAtEnd(real) : real;
}

QString resolveFolder(const QString& stored, const QString& base) { return withSlashAtEnd(resolvePath(stored, base)); }

QString lastNameOf(const QString& path) { return QFileInfo(path).fileName(); }

QString folderPathOf(const QString& path) { return QFileInfo(path).path(); }

QString extensionOf(const QString& path) { return QFileInfo(path).suffix(); }

QString stemOf(const QString& path) { return QFileInfo(path).completeBaseName(); }

QString pathIn(const QString& folder, const QString& name) { return QDir(folder).filePath(name); }

QString absolutePathOf(const QString& path) { return QDir(path).absolutePath(); }

QString startedIn() { return QDir::currentPath(); }

QString pathFrom(const QString& folder, const QString& path) { return QDir(folder).relativeFilePath(path); }

QString pathWithin(const QString& folder, const QString& name) {
  const QString relative = "./" + withSlashes(name.trimmed());
  // The added slash catches a bare ".." but lets "..a" pass; "a/../b" cleans to "b" and is
  // allowed. A colon is refused wherever it stands.
  if ((QDir::cleanPath(relative) + '/').startsWith("../") || relative.contains(':') || relative.contains(QChar(0))) {
    throw Error(QString("Der Dateiname \"%1\" ist nicht zulässig.").arg(name));
  }
  return resolvePath(relative, resolveFolder(folder));
}

QString programPath(const QString& name) { return pathWithin(folders().gcCurDir, name); }
QString dataPath(const QString& name) { return pathWithin(folders().gcDatabasePath, name); }
QString workstationPath(const QString& name) { return pathWithin(folders().gcLocalIniDir, name); }
QString tempPath(const QString& name) { return pathWithin(folders().gcLocalTempDir, name); }

// Lies beside the program folder: "/shop/prog/" gives "/shop/CLIENTSMARLO/". pathWithin would
// refuse the "..".
QString workstationsFolder(const QString& programFolder) { return resolveFolder("..\\CLIENTSMARLO", programFolder); }
