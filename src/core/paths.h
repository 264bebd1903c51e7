#pragma once

#include <QString>

// Turns stored Windows paths (backslashes, any letter case) into real, absolute ones. What exists is found in any
// letter case; what does not exist yet keeps its spelling. Of two names in one folder that differ only in letter case
// ("PC1" and "pc1"), the one spelled as stored is found, else the first of them by their names, capitals first
// ("PC1" for "Pc1"). A separator at the end is kept.

/// Where this workstation's installation lies; filled by SetPath. Folders are real paths that end with "/".
struct Folders {
  /// Where the program was started; it holds the zeltoinit.ini that names the other folders.
  QString startFolder;
  /// Shared pictures and command files lie below it.
  QString gcMainPath;
  /// The program folder.
  QString gcCurDir;
  /// The data folder and the container in it.
  QString gcDatabasePath;
  QString gcDatabase;
  /// The workstation's folder and its YolLocal.ini.
  QString gcLocalIniDir;
  QString gcLocalIniFile;
  QString gcLocalTempDir;
  /// The stored names of the spectacle and the contact-lens order table.
  QString gcAuftrag = "auftrag";
  QString gcCauftrag = "cauftrag";
  QString workstation;
  /// The workstation is a tablet.
  bool glIpad = false;
};

Folders& folders();

/// A path from a setting or a file dialog: absolute, or else relative to `base`. One backslash in front counts as
/// relative. An empty path stays empty.
QString resolvePath(const QString& stored, const QString& base = folders().gcCurDir);
/// The same for a folder; the result ends with "/", unless it is empty.
QString resolveFolder(const QString& stored, const QString& base = folders().gcCurDir);
/// The last name of a path ("b.txt" of "a/b.txt") and the path of the folder that holds it ("a"), from the text alone.
QString lastNameOf(const QString& path);
QString folderPathOf(const QString& path);
/// The ending of its last name after the last dot ("gz" of "a.tar.gz"), and that name without it ("a.tar").
QString extensionOf(const QString& path);
QString stemOf(const QString& path);
/// The path of the name in the folder, joined as text: an absolute name stays as it is.
QString pathIn(const QString& folder, const QString& name);
/// The path seen from the folder that the program was started in, without ".", ".." or doubled separators, from the
/// text alone.
QString absolutePathOf(const QString& path);
/// The folder that the program was started in.
QString startedIn();
/// The path as seen from the folder ("b/c.txt" of "/a/b/c.txt" from "/a"), from the text alone.
QString pathFrom(const QString& folder, const QString& path);
/// A name from data, with sub-folders or without, below a folder. Throws Error when it would lead out of the folder.
QString pathWithin(const QString& folder, const QString& name);

// `pathWithin` the installation's folders: `programPath("Logs\\logins.log")`.

QString programPath(const QString& name = {});
QString dataPath(const QString& name = {});
QString workstationPath(const QString& name = {});
QString tempPath(const QString& name = {});
/// The folder that holds a folder for each workstation.
QString workstationsFolder(const QString& programFolder = folders().gcCurDir);
