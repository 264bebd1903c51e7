#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "core/error.h"
#include "core/file_bound.h"

class FileLock;
class Folder;
class OpenedFolder;
class QFile;
void refuseLinkAt(const Folder& folder, const QString& name);

/// A folder held open by its handle, the one way to a file or folder inside the installation and the one
/// implementation of the shop's rule for files: it tells what it holds, lists, reads, writes, appends, renames,
/// removes and locks there, and each path function of core/files.h is the folder that its path names doing this.
/// Below the shop's folders (`isInShop`) it was walked from their root with no link followed, each folder opened
/// within the one before, so what it does lies in this very folder as long as it is held, and a file is written only
/// while the folder still stands at its name. That look finds a folder moved away for good; a member of the shop's
/// group who moves it away and back again, or swaps another folder in before it was walked, defeats it, as he may
/// change the shop's files anyway. A name may hold sub-folders ("sent/answer.xml"), which are walked from it the
/// same way, and never leads above it. Where a name is refused (a link, a FIFO, a device, a second name, a ".."
/// above it), Error names it. Outside the shop's folders a folder is taken by its path, as the user or a setting
/// names it, and a link there leads where its owner has it lead.
class Folder {
 public:
  /// The folder at the path; none where it is missing or no folder. A separator at the path's end is dropped, as
  /// everywhere in its path and in what it names.
  static std::optional<Folder> at(const QString& path);
  /// The folder at the path, made with the folders on the way where they are missing. Throws Error when it cannot
  /// be made.
  static Folder made(const QString& path);

  /// A file (or other entry) named by its path: the folder that holds it, held, and its name there. Messages name
  /// the path as it was given.
  struct Entry;
  /// The entry of the path, with its folder made where `make`; none where that folder is missing or cannot be made,
  /// with the system's code in `code` where given. This is where a path is resolved to its folder.
  static std::optional<Entry> entryAt(const QString& path, bool make = false, int* code = nullptr);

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

  /// Whether a file of its own stands at the name: no link, folder, FIFO or device. A link on the way to it below the
  /// shop's folders throws Error, naming it and what to do, as a read there would, rather than tell a file that is
  /// there as missing.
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
  /// Opens the file that stands at the name to read and write it, and hands it to `file` opened; false when it is
  /// missing or cannot be opened. With `Making::New` it makes one where nothing stands there, never opening one that
  /// another made meanwhile.
  enum class Making { None, New };
  bool openToWrite(QFile& file, const QString& name, Making making = Making::None) const;
  /// Replaces the file whole or not at all, as `writeFileWhole` does.
  void write(const QString& name, const QByteArray& content) const;
  void write(const QString& name, const QByteArray& content, QFileDevice::Permissions rights) const;
  /// Makes the file when it is missing.
  void append(const QString& name, const QByteArray& content) const;
  /// Gives the file `with` in place of the bytes `start` that it begins with, replacing it whole, and keeps what
  /// follows them, also what another program appends to it while it is written; false where it is missing or no longer
  /// begins with them, and is left as it is.
  bool replaceStart(const QString& name, const QByteArray& start, const QByteArray& with) const;
  /// Removes the file, or a link in its place; false when nothing was removed.
  bool remove(const QString& name) const;
  /// Removes the folder of that name when it is empty, never one behind a link; false when nothing was removed.
  bool removeFolder(const QString& name) const;
  /// Gives the entry the other name in this folder, replacing a file or link there in one step. Empty when done,
  /// else why not.
  QString rename(const QString& from, const QString& to) const;
  /// The lock file of that name in this very folder (see `FileLock`), guarding `guarded`.
  std::unique_ptr<FileLock> lock(const QString& name, const QString& guarded) const;
  /// The name `fileName` made safe (`safeFileName`) or, when an entry has it, "name_2.ext", "name_3.ext" and so on.
  QString freeName(const QString& fileName) const;
  /// Whether a file can be made in it, which fails where it or its disk is write-protected or the rights are missing:
  /// one is made there and removed again.
  bool canMakeFile() const;
  /// Whether its disk has room for that many more bytes. An unknown disk has room.
  bool hasRoomFor(qint64 bytes) const;
  /// "Die Datei … kann nicht geschrieben werden: der Datenträger ist voll." for the file of that name in it.
  QString diskFullMessage(const QString& name) const;
  /// Whether the file can be opened for writing, which fails while another program or a window of this one
  /// (`FileInUse`) holds it. A missing file is free; a link in its place below the shop's folders throws Error.
  bool isFree(const QString& name) const;
  /// What stands at the name where a file should be, when that is no file: "fehlt", "ist ein Ordner", "ist ein
  /// Verweis, der im Kreis führt", "verweist auf …, doch dort ist nichts", "ist eine Warteschlange (FIFO), keine
  /// Datei", "ist ein Gerät, keine Datei" (or a socket), or below the shop's folders "hat einen zweiten Namen …". Empty
  /// for a file. It only tells: the readers refuse each of them again as they open.
  QString notAFile(const QString& name) const;

 private:
  friend class FileLock;
  friend class HeldFile;
  friend void refuseLinkAt(const Folder& folder, const QString& name);
  Folder(std::shared_ptr<const OpenedFolder> opened);
  /// The folder that holds the entry of the name and the entry's own name there; none where a folder on the way is
  /// missing (and not to be made).
  std::optional<std::pair<Folder, QString>> entryOf(const QString& name, bool make) const;

  friend Folder installationFolder(const QString& path);
  /// A folder of the same kind below it.
  Folder below(OpenedFolder&& opened) const;
  /// The name as this folder takes it: in a folder of the installation as stored, found in any letter case as far as it
  /// exists and never leading out of it (else Error); elsewhere as it stands.
  QString nameOf(const QString& name) const;

  std::shared_ptr<const OpenedFolder> opened_;
  QString path_;
  /// Names are taken as stored (see `installationFolder`).
  bool asStored_ = false;
  /// What stands before a name in a message: the folder's path and a separator, or the text of the path that named
  /// the entry.
  QString shown_;
};

/// A folder of the installation, made where it is missing, as the areas are handed it (core/shop_folders.h): a name in
/// it and in the folders below it is taken as a stored one, with backslashes for separators and found in any letter
/// case as far as it exists ("PDF\\Formulare" in "Pdf/formulare"), and a name that would lead out of it is refused.
Folder installationFolder(const QString& path);

struct Folder::Entry {
  Folder folder;
  QString name;
};

/// A write into a folder that was moved away from its name meanwhile: nothing was written. A writer that names the
/// file by its path walks to it again.
class FolderMovedAway : public Error {
 public:
  using Error::Error;
};
