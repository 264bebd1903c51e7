#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "core/folder.h"
#include "core/running_program.h"

class OpenedFolder;
class QFile;

// Whole files, their encoding and their names. Paths are real ones (see core/paths.h). A failure throws Error.
//
// Below the shop's folders (`isInShop`) every file and folder is opened so that no link leads it out: the way to it is
// walked by folder handles from the shop's folder, each folder opened within the one before, no link followed, and
// the file is opened within the last one (core/opened_folders.h). A link on the way or in the file's place throws
// Error, naming it; a ".." goes back to the folder that the walk came from, never above the shop's folder.

// A FIFO, a device or a socket in a file's place is never waited on or read without end: it is refused, naming it, as
// is below the shop's folders a file with a second name (a hard link, which may be one outside), for reading and for
// writing in place. A writer that replaces the file whole replaces such a name like a link.

// Every whole file is read in pieces up to the bound of its kind (`FileBound`); a larger one throws Error, naming it
// and its size.

QByteArray readFile(const QString& path, qint64 bound = FileBound::any);
/// The file's content; none where no file stands at the path (or no folder on the way). What is refused there throws
/// Error, as `readFile` does.
std::optional<QByteArray> readFileIfThere(const QString& path, qint64 bound = FileBound::any);
/// The rest of a file opened to read, in pieces; the one way in which the program reads a whole file. One that holds
/// more than `bound` bytes throws Error, naming `path` and its size, before more than that is taken into memory.
QByteArray readOpenedFile(QFile& file, const QString& path, qint64 bound);
/// Whether a file of its own stands at the path: no folder, FIFO or device, and below the shop's folders no link in
/// its place or on the way.
bool hasFileAt(const QString& path);
/// Whether anything stands at the path, a folder, a link or what else is refused as a file among them.
bool hasAnythingAt(const QString& path);
/// Opens the file to read it and hands it to `file` opened. False when it is missing, a folder or cannot be opened; a
/// link in its place or on the way to it below the shop's folders, and what is no file of its own, throw Error.
bool openToRead(QFile& file, const QString& path);
/// Replaces the file whole or not at all, and makes its folders: the old file stays until every byte of the new one is
/// on the disk. Below the shop's folders a link in its place is replaced, never followed; elsewhere a port or device
/// (no regular file) is written to directly, every byte checked.
void writeFileWhole(const QString& path, const QByteArray& content);
/// The same with these rights, which the file has from the moment it takes its name.
void writeFileWhole(const QString& path, const QByteArray& content, QFileDevice::Permissions rights);
/// Makes the file and its folders when they are missing.
void appendToFile(const QString& path, const QByteArray& content);
/// Replaces the target whole or not at all, and makes its folders. A source larger than the bound is refused.
void copyFile(const QString& source, const QString& target, qint64 bound = FileBound::any);
void makeFolder(const QString& path);
/// Removes the file, or a link in its place; false when nothing was removed.
bool removeFile(const QString& path);
/// Gives the file the other name in its folder, replacing a file or link there in one step. Empty when done, else
/// why not.
QString renameFile(const QString& from, const QString& to);
/// Whether the disk of the path (or of its nearest folder that exists) has room for that many more bytes. An unknown
/// disk has room.
bool hasRoomFor(const QString& path, qint64 bytes);
/// "Die Datei … kann nicht geschrieben werden: der Datenträger ist voll."
QString diskFullMessage(const QString& path);
/// Whether the path lies below the folders of the installation of `folders()`: its root above the program folder, its
/// data folder, and the root of the installation whose data folder that is. The shop's group may replace anything
/// there, so any of its members may have made a link there, to lead the program's reading and writing elsewhere.
bool isInShop(const QString& path);
/// Throws Error, naming the link and what to do, when the way to the path below those folders, the path included,
/// leads through a link now.
void refuseLinkInShop(const QString& path);
/// What stands at a path where a file should be, when that is no file: "fehlt", "ist ein Ordner", "ist ein Verweis,
/// der im Kreis führt", "verweist auf …, doch dort ist nichts", "ist eine Warteschlange (FIFO), keine Datei", "ist ein
/// Gerät, keine Datei" (or a socket), or below the shop's folders "hat einen zweiten Namen …". Empty for a file. It
/// only tells: the readers refuse each of them again as they open.
QString notAFile(const QString& path);
/// A file for a library that opens it only by its path, such as the database engine, in its folder as that was
/// opened: below the shop's folders no link on the way leads the library elsewhere for as long as it is held.
class HeldFile {
 public:
  /// Throws Error, naming the link and what to do, when the way to the file leads through a link or its folder is
  /// missing, or when a link stands in its place or in that of a file that the library makes beside it with its name
  /// and one of the `endings` (a journal). Where `make`, its folders and the file itself (empty) are made when they
  /// are missing, with the rights of every file that the program writes. What stands in the file's place is looked at
  /// here, once: a second name given to it, or another file put in its place, before the library opens it by its
  /// name is not refused.
  explicit HeldFile(const QString& path, const QStringList& endings = {}, bool make = false);
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  ~HeldFile();

  /// Its path, for messages.
  const QString& path() const { return path_; }
  /// The path for the library, into the held folder.
  const QString& held() const { return held_; }
  /// Whether a file lies in its place, no link or folder.
  bool isFile() const;
  /// Whether `held` leads through the folder's handle, which holds only while the library takes it as it stands: it
  /// must then not put where the links of the way lead in its place (the handle's own way is one), and must open
  /// the file, and what it makes beside it, without following a link in their places. Otherwise `held` is the path,
  /// whose way was only looked at.
  bool byHandle() const;

 private:
  QString path_;
  std::unique_ptr<OpenedFolder> folder_;
  QString name_, held_;
};
/// A lock file in its folder as that was opened, which the program holds while it writes what the lock guards: below
/// the shop's folders no link on the way leads it elsewhere for as long as it is held, and a link put in its place is
/// never followed but taken away as a lock that nobody holds. It holds the process, the program and the computer that
/// made it, one a line, as other programs of the shop read them.
class FileLock {
 public:
  /// Why it could not be taken: another holds it, its folder is write-protected (or the rights are missing), or
  /// the lock file cannot be made or written (a full disk).
  enum class Failure { None, Held, NoRights, NotMade };
  using Holder = ProgramMark;

  /// The lock file at `lock`, whose folder is made when missing. Throws Error, naming the file that it guards, when
  /// the way to it leads through a link, or its place holds a folder. `Folder::lock` makes one in a held folder.
  FileLock(const QString& lock, const QString& guarded);
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  /// Lets it go when it is held.
  ~FileLock();

  /// Its path, for messages.
  const QString& path() const { return path_; }
  /// How long after its making a lock whose holder cannot be seen to have ended counts as left behind: 0 never. One
  /// of a process of this computer that has ended is left behind at once. 30 seconds when not set.
  void setStaleAfter(std::chrono::milliseconds age) { staleAfter_ = age; }
  /// What its file names of this process (`thisProgram()` when not set), and the rule by which a holder that its file
  /// names has ended (`mayStillRun` gives No, when not set).
  void setMark(const ProgramMark& mark) { mark_ = mark; }
  void setEnded(std::function<bool(const Holder&)> ended) { ended_ = std::move(ended); }
  /// Takes it, waiting at most that long for another holder; a lock left behind is taken away.
  bool tryLock(std::chrono::milliseconds wait = {});
  void unlock();
  bool isHeld() const { return held_; }
  /// Why the last `tryLock` failed.
  Failure failure() const { return failure_; }
  /// Who holds it as its file says; none where it names nobody, or no file lies in its place.
  std::optional<Holder> holder() const;
  /// Removes the lock file when it names no holder and has stayed so longer than its making takes: a lock file is
  /// written in the moment it is made, so an empty or cut one was left by a run killed while making it, or by a
  /// power cut. Every lock that must not wait for ever on such a file clears it so before it is taken.
  void clearNameless() const;

 private:
  friend class Folder;
  /// In the folder held, under the name.
  FileLock(std::pair<std::unique_ptr<OpenedFolder>, QString> place, const QString& lock, const QString& guarded);
  /// Whether the lock that lies there now was left behind, or is a link.
  bool isStale() const;
  /// Takes away the lock that lies there when it is still left behind, one workstation at a time; false while
  /// another is taking it away, or where it cannot be taken away.
  bool removeStale() const;

  QString path_;
  std::unique_ptr<OpenedFolder> folder_;
  QString name_;
  std::chrono::milliseconds staleAfter_ = std::chrono::seconds(30);
  std::optional<ProgramMark> mark_;
  std::function<bool(const Holder&)> ended_;
  bool held_ = false;
  Failure failure_ = Failure::None;
};
/// Whether a file can be made in the folder, which fails where it or its disk is write-protected or the rights are
/// missing: one is made there and removed again. Below the shop's folders a link on the way throws Error.
bool canMakeFileIn(const QString& folder);
/// Whether the file can be opened for writing, which fails while another program holds it. A missing file is free.
/// Below the shop's folders a link in its place or on the way to it throws Error.
bool isFileFree(const QString& path);

/// The byte of a character in Windows-1252, or -1.
int windows1252Byte(char32_t code);
/// The composed text (NFC); a character that the code page lacks becomes its closest letters ("ł" gives "l"), or a
/// blank when it has none (an emoji).
QByteArray toWindows1252(QStringView text);
QString fromWindows1252(const QByteArray& bytes);
/// Every line break becomes CR LF.
QString withWindowsLineBreaks(QString text);
/// A text file as other programs expect it: Windows-1252 with CR LF.
QByteArray toWindowsText(const QString& text);
/// Windows-1252 unless a byte order mark says otherwise; line breaks become LF.
QString fromWindowsText(const QByteArray& bytes);

/// A name from data as the name of one file: without separators, ".." and what else Windows forbids. Never empty.
QString safeFileName(const QString& name);
/// The path of "name.ext" in the folder or, when that is taken, of "name_2.ext", "name_3.ext" and so on.
QString freeFilePath(const QString& folder, const QString& fileName);
