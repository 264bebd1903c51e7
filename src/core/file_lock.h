#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "core/running_program.h"

class OpenedFolder;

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
  FileLock(std::pair<std::shared_ptr<const OpenedFolder>, QString> place, const QString& lock, const QString& guarded);
  /// The folder of the lock file, held, and its name there.
  static std::pair<std::shared_ptr<const OpenedFolder>, QString> placeOf(const QString& lock, const QString& guarded);
  /// Whether the lock that lies there now was left behind, or is a link.
  bool isStale() const;
  /// Takes away the lock that lies there when it is still left behind, one workstation at a time; false while
  /// another is taking it away, or where it cannot be taken away.
  bool removeStale() const;

  QString path_;
  std::shared_ptr<const OpenedFolder> folder_;
  QString name_;
  std::chrono::milliseconds staleAfter_ = std::chrono::seconds(30);
  std::optional<ProgramMark> mark_;
  std::function<bool(const Holder&)> ended_;
  bool held_ = false;
  Failure failure_ = Failure::None;
};
