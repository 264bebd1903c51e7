#pragma once

#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>
#include <optional>

// A folder held open by its handle. Below the shop's folders it is reached from a root one folder at a time, each
// opened by its handle within the one before and no link followed, so that no link put in anywhere on the way, also
// in the moment between two steps, can lead what is read or written there out of it.

/// Why a walk stopped at a place: the system's error code, and whether a link stands there (`target` is where it
/// leads, unless it was changing too fast to be read).
struct WalkStopped {
  QString place;
  QString target;
  int code = 0;
  bool link = false;
};

class OpenedFolder {
 public:
  enum class Missing { Stop, Make };
  /// The folder at the path, following what the path follows: a root, or a folder outside the shop.
  static OpenedFolder plain(const QString& path);
  /// Walks from `root`, opened (and made) as it stands, through `steps`, each a folder's name or "..", which goes back
  /// to the folder that the walk came from (never above `root`). Missing folders are made when asked. Throws
  /// WalkStopped.
  static OpenedFolder walk(const QString& root, const QStringList& steps, Missing missing);

  /// The folder below this one through `steps`, walked on from its handle as `walk` does; outside the shop's
  /// folders by its path. Throws WalkStopped.
  OpenedFolder within(const QStringList& steps, Missing missing) const;

  OpenedFolder(OpenedFolder&& other) noexcept;
  OpenedFolder& operator=(OpenedFolder&& other) noexcept;
  OpenedFolder(const OpenedFolder&) = delete;
  OpenedFolder& operator=(const OpenedFolder&) = delete;
  ~OpenedFolder();

  /// Whether it was opened as it stands, not walked: a link in an entry's place is followed.
  bool isPlain() const { return !walked_; }
  /// The path that it was reached by, for messages.
  const QString& path() const { return path_; }
  QString pathOf(const QString& name) const { return path_ + '/' + name; }

  enum class Open { Read, Write, Append, New };
  /// Beside the system's error codes, `open` refuses with these: a FIFO, a device or a socket in the entry's place,
  /// which would hold a reader for ever or without end; and, where the folder was walked, a file with a second name
  /// (a hard link), which may be one outside.
  static constexpr int isFifo = -1, isDevice = -2, isSocket = -3, hasSecondName = -4;
  /// Opens the entry of the folder as a file and hands it to `file` opened (which leaves it without a name). The open
  /// never waits for another side. A link in the entry's place is never followed, nor is anything but a file of one
  /// name opened, where the folder was walked; elsewhere only a file is read, and a device is written to as it is.
  /// `Read` takes only a file, `Write` only one that exists, to read and write it, `Append` makes a missing one, `New`
  /// only a new one. False with the error code when it fails.
  bool open(QFile& file, const QString& name, Open how, int& code) const;
  /// The code of `open` that refuses what stands in the entry's place, looked at without following a link: 0 for a
  /// file, a folder, a link or nothing.
  int refusalOf(const QString& name) const;
  /// Gives the entry `from` the name `to`, which it replaces in one step: a file or link there, not a folder.
  bool rename(const QString& from, const QString& to, int& code) const;
  bool remove(const QString& name) const;
  /// Removes the folder of that name, when it is empty.
  bool removeFolder(const QString& name) const;
  /// Where the entry leads when it is a link; empty otherwise.
  QString linkTarget(const QString& name) const;
  /// Whether the entry is a folder itself, no link to one.
  bool isFolder(const QString& name) const;
  /// Whether the entry is a file itself, no link to one.
  bool isFile(const QString& name) const;
  /// When the entry itself (a link's own time, not its target's) was last changed; none when it is missing.
  std::optional<QDateTime> changedAt(const QString& name) const;
  /// Gives the opened file the rights of the entry when that is a file; a link or nothing leaves them.
  void giveRightsOf(const QString& name, QFile& file) const;
  /// Files and folders of their own, or every entry but a folder of its own (a link, FIFO or device among them).
  enum class Kind { Files, Folders, NoFolders };
  /// The names of its entries of the kind, without the hidden ones (".name"), in the order of the names; where
  /// `patterns` are given, only those that match one of them in any letter case ("*.xml").
  QStringList entries(Kind kind, const QStringList& patterns = {}) const;
  /// Whether the folder that was walked is still the one at the end of its way from the root, walked again: one
  /// moved away meanwhile, with what is put in it, lies elsewhere now. A folder that was not walked is where its
  /// path leads.
  bool isAtItsName() const;
  /// The system's number of the entry's file on its disk, without following a link; 0 where nothing stands there.
  quint64 fileNumberOf(const QString& name) const;
  /// Writes the file's content through to the disk; false when the disk refuses it.
  static bool toDisk(QFile& file);
  /// A path that leads to the entry of this very folder as long as it is held, whatever is renamed or put in on the
  /// way meanwhile, for a library that opens only by path. The entry's own name is followed as the library does.
  QString heldPathOf(const QString& name) const;
  /// Whether `heldPathOf` leads through the folder's handle rather than by the names of the way, which holds only
  /// while the path is taken as it stands: a library must not replace it by where its links lead.
  bool holdsByHandle() const;

 private:
  OpenedFolder(QString path, int handle, bool walked) : path_(std::move(path)), handle_(handle), walked_(walked) {}
  /// The folder and the entry's name for the system's calls, and whether a link in the entry's place is followed.
  int at() const;
  QByteArray entry(const QString& name) const;
  int followed() const;

  QString path_;
  /// -1 where the folder was not walked.
  int handle_ = -1;
  bool walked_ = false;
  /// The root and the folders' names from it, for walking the way again.
  QString root_;
  QStringList steps_;
};
