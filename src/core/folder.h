#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class FileLock;
class OpenedFolder;
class QFile;

/// What a whole file of its kind can hold at most. A whole-file reader takes no more than that, in pieces, and
/// refuses a larger file, naming it and its size: neither the size that the disk tells (a file that takes no room
/// there may claim 64 GB) nor what a file says of itself decides how much memory its reading takes.
namespace FileBound {
/// A settings file (INI), the installation's key, a lock.
constexpr qint64 settings = qint64(8) << 20;
/// A printout's layout, a text template, a picture of the program.
constexpr qint64 layout = qint64(32) << 20;
/// A delivered list or table of rows.
constexpr qint64 list = qint64(64) << 20;
/// A whole file of any other kind: what a device, a supplier or another program hands over, a copy.
constexpr qint64 any = qint64(256) << 20;
/// A supplier's catalogue or another import of many rows, a dBASE table.
constexpr qint64 import = qint64(512) << 20;
/// A ZIP archive, which is read whole to be unpacked.
constexpr qint64 archive = qint64(1) << 30;
}  // namespace FileBound

/// A folder held open by its handle, the one way to a file or folder inside the installation: it tells what it
/// holds, lists, reads, writes, appends, renames, removes and locks there. Below the shop's folders it was walked
/// from their root with no link followed (core/files.h), so what it does lies in this very folder as long as it is
/// held, and a file is written only while the folder still stands at its name. That look finds a folder moved away
/// for good; a member of the shop's group who moves it away and back again, or swaps another folder in before it
/// was walked, defeats it, as he may change the shop's files anyway. A name may hold sub-folders
/// ("sent/answer.xml"), which are walked from it the same way, and never leads above it. Where a name is refused
/// (a link, a FIFO, a device, a second name, a ".." above it), Error names it. Outside the shop's folders a folder is
/// taken by its path, as the user or a setting names it.
class Folder {
 public:
  /// The folder at the path; none where it is missing or no folder.
  static std::optional<Folder> at(const QString& path);
  /// The folder at the path, made with the folders on the way where they are missing. Throws Error when it cannot
  /// be made.
  static Folder made(const QString& path);

  Folder(const Folder&) = default;
  Folder& operator=(const Folder&) = default;
  ~Folder();

  /// Its path, for messages and for a library or program that takes a path.
  const QString& path() const { return path_; }
  /// The path of an entry, for messages.
  QString pathOf(const QString& name) const;

  /// The folder below it; none where it is missing.
  std::optional<Folder> folder(const QString& name) const;
  /// The folder below it, made where it is missing.
  Folder madeFolder(const QString& name) const;

  /// Whether a file of its own stands at the name: no link, folder, FIFO or device.
  bool hasFile(const QString& name) const;
  /// Whether anything stands at the name, a link among them.
  bool has(const QString& name) const;
  /// The names of its files, in the order of the names in any letter case, hidden ones (".name") left out; only those
  /// that match one of the patterns ("*.xml") in any letter case, where they are given.
  QStringList files(const QStringList& patterns = {}) const;
  /// The names of its folders, in the same way.
  QStringList folders(const QStringList& patterns = {}) const;
  /// The names of all but its folders, in the same way: its files, and the links, FIFOs and devices that stand where
  /// a file could, which a reader refuses, naming them.
  QStringList nonFolders(const QStringList& patterns = {}) const;
  /// When the entry was last changed; none when it is missing.
  std::optional<QDateTime> changedAt(const QString& name) const;

  /// The file's content. Throws Error, naming it, when it is missing, cannot be read or holds more than the bound.
  QByteArray read(const QString& name, qint64 bound = FileBound::any) const;
  /// The file's content; none where no file stands at the name.
  std::optional<QByteArray> readIfThere(const QString& name, qint64 bound = FileBound::any) const;
  /// Opens the file to read it and hands it to `file` opened; false when it is missing, a folder or cannot be
  /// opened.
  bool openToRead(QFile& file, const QString& name) const;
  /// Opens the file to write at its end, made empty where it is missing, and hands it to `file` opened; false when
  /// it cannot be opened or is no file of its own.
  bool openToAppend(QFile& file, const QString& name) const;
  /// Replaces the file whole or not at all, as `writeFileWhole` does.
  void write(const QString& name, const QByteArray& content) const;
  void write(const QString& name, const QByteArray& content, QFileDevice::Permissions rights) const;
  /// Makes the file when it is missing.
  void append(const QString& name, const QByteArray& content) const;
  /// Removes the file, or a link in its place; false when nothing was removed.
  bool remove(const QString& name) const;
  /// Removes the folder of that name when it is empty, never one behind a link; false when nothing was removed.
  bool removeFolder(const QString& name) const;
  /// Gives the entry the other name in this folder, replacing a file or link there in one step. Empty when done,
  /// else why not.
  QString rename(const QString& from, const QString& to) const;
  /// The lock file of that name in this very folder (see `FileLock`), guarding `guarded`.
  std::unique_ptr<FileLock> lock(const QString& name, const QString& guarded) const;

 private:
  friend class FileLock;
  Folder(std::shared_ptr<const OpenedFolder> opened);
  /// The folder that holds the entry of the name and the entry's own name there; none where a folder on the way is
  /// missing (and not to be made).
  std::optional<std::pair<Folder, QString>> entryOf(const QString& name, bool make) const;

  std::shared_ptr<const OpenedFolder> opened_;
  QString path_;
};
