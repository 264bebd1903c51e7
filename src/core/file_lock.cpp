#include "core/file_lock.h"

#include <cerrno>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "core/error.h"
#include "core/file_failures.h"
#include "core/folder.h"
#include "core/opened_folders.h"

using namespace file_failures;

namespace {

/// Longer than any run takes between making its lock and writing it.
constexpr qint64 makingTakes = 1000;
/// How long another's taking away of a lock left behind may take.
constexpr qint64 removingTakes = 30'000;

/// The lock file of that name, as its lines say, when it is a file that names its process; it is opened without
/// following a link in its place, and read no further than a lock file reaches.
std::optional<ProgramMark> lockLinesOf(const OpenedFolder& folder, const QString& name) {
  QFile file;
  if (int code = 0; !folder.open(file, name, OpenedFolder::Open::Read, code)) return std::nullopt;
  return markOf(file.read(4096));
}

/// Whether the entry is older than that many milliseconds.
bool olderThan(const OpenedFolder& folder, const QString& name, qint64 milliseconds) {
  const std::optional<QDateTime> changed = folder.changedAt(name);
  return changed && std::abs(changed->msecsTo(QDateTime::currentDateTime())) > milliseconds;
}

}  // namespace

std::pair<std::shared_ptr<const OpenedFolder>, QString> FileLock::placeOf(const QString& lock, const QString& guarded) {
  const std::optional<Folder::Entry> entry = Folder::entryAt(lock, true);
  if (!entry)
    throw Error(QString("Die Datei %1 kann nicht geschrieben werden: Das Verzeichnis %2 kann nicht angelegt werden.")
                    .arg(native(guarded), native(QFileInfo(lock).path())));
  return {entry->folder.opened_, entry->name};
}

FileLock::FileLock(const QString& lock, const QString& guarded) : FileLock(placeOf(lock, guarded), lock, guarded) {}

FileLock::FileLock(std::pair<std::shared_ptr<const OpenedFolder>, QString> place, const QString& lock,
                   const QString& guarded)
    : path_(lock), folder_(std::move(place.first)), name_(std::move(place.second)) {
  if (folder_->isFolder(name_)) {
    throw Error(QString("Die Datei %1 kann nicht geschrieben werden: Ihre Sperrdatei %2 ist ein Ordner. Bitte "
                        "entfernen Sie ihn.")
                    .arg(native(guarded), native(lock)));
  }
}

FileLock::~FileLock() { unlock(); }

bool FileLock::tryLock(std::chrono::milliseconds wait) {
  if (held_) return true;
  const QDeadlineTimer deadline(wait);
  for (;;) {
    QFile file;
    int code = 0;
    if (folder_->open(file, name_, OpenedFolder::Open::New, code)) {
      const QByteArray content = markLines(mark_ ? *mark_ : thisProgram());
      // Handed to the system, where every process that looks reads it, and held only once it is. It is not waited
      // for on its way to the disk: a lock counts only while its holder runs, and one that a power cut left cut short
      // is taken away as one left behind.
      if (writeAll(file, content) && file.flush()) {
        failure_ = Failure::None;
        return held_ = true;
      }
      file.close();
      folder_->remove(name_);
      failure_ = Failure::NotMade;
      return false;
    }
    if (code != EEXIST) {
      failure_ = code == EACCES || code == EPERM || code == EROFS ? Failure::NoRights : Failure::NotMade;
      return false;
    }
    // A link in its place is no lock, and is taken away as one left behind.
    if (isStale() && removeStale()) continue;
    failure_ = Failure::Held;
    if (deadline.hasExpired()) return false;
    QThread::msleep(std::clamp<qint64>(deadline.remainingTime(), 1, 100));
  }
}

void FileLock::unlock() {
  if (held_) folder_->remove(name_);
  held_ = false;
}

std::optional<FileLock::Holder> FileLock::holder() const { return lockLinesOf(*folder_, name_); }

bool FileLock::isStale() const {
  // Nor is a FIFO, a device or a file with a second name a lock.
  if (!folder_->linkTarget(name_).isEmpty() || folder_->refusalOf(name_) != 0) return true;
  if (const std::optional<ProgramMark> holder = lockLinesOf(*folder_, name_);
      holder && (ended_ ? ended_(*holder) : mayStillRun(*holder) == Running::No))
    return true;
  return staleAfter_.count() > 0 && olderThan(*folder_, name_, staleAfter_.count());
}

bool FileLock::removeStale() const {
  // Two that found it left behind could otherwise each take away the lock that the other has taken meanwhile.
  const QString removing = name_ + ".rmlock";
  QFile file;
  if (int code = 0; !folder_->open(file, removing, OpenedFolder::Open::New, code)) {
    // Left by a run killed while it took a lock away.
    if (code == EEXIST && olderThan(*folder_, removing, removingTakes)) return folder_->remove(removing);
    return false;
  }
  // Where another has taken it meanwhile, it is tried again; a folder in its place stays.
  const bool removed = !isStale() || folder_->remove(name_);
  file.close();
  folder_->remove(removing);
  return removed;
}

void FileLock::clearNameless() const {
  if (held_ || !folder_->linkTarget(name_).isEmpty() || folder_->isFolder(name_)) return;
  if (!lockLinesOf(*folder_, name_) && olderThan(*folder_, name_, makingTakes)) folder_->remove(name_);
}
