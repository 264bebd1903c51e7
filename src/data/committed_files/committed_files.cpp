#include "data/committed_files/committed_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QThread>
#include <algorithm>
#include <optional>
#include <set>

#include "core/error.h"
#include "core/file_lock.h"
#include "core/shop_folders.h"
#include "data/engine/connection.h"

namespace {

/// The layer's own table of the files that transactions have written: a row for each file's name, with the digest of
/// its content, stored by the transaction that wrote it. A pending file whose row is there was committed.
constexpr char filesTable[] = "_files";
constexpr int lockWait = 5000;

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

QByteArray digestOf(const QByteArray& content) {
  return QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex();
}

/// The file's own name, which its pending name waits for.
QString ownNameOf(const QString& pending) { return pending.mid(1).chopped(4); }

/// Replaces the file of the name in the folder by the pending one in one step, as far as the file system allows.
/// Answers why it could not, or nothing.
std::optional<QString> renamed(const Folder& folder, const QString& pending, const QString& name) {
  const QString cause = folder.rename(pending, name);
  return cause.isEmpty() ? std::nullopt : std::optional(cause);
}

/// Removes the pending file where a rollback or a failed write leaves it, never throwing: what it cannot remove it
/// leaves for the next settling of its folder, and the data log says so.
void removeLeavingIt(const Folder& folder, const QString& pending) noexcept {
  try {
    folder.remove(pending);
  } catch (const std::exception& error) {
    try {
      logDataNotice(QString("Die Datei %1 bleibt nach dem Abbruch liegen: %2")
                        .arg(native(folder.pathOf(pending)), QString::fromUtf8(error.what())));
    } catch (...) {  // NOLINT: nothing more is to be done in a rollback
    }
  }
}

void giveName(const Folder& folder, const QString& pending, const QString& name) {
  if (const std::optional<QString> cause = renamed(folder, pending, name))
    throw Error(QString("Die Datei %1 kann nicht angelegt werden. %2").arg(native(folder.pathOf(name)), *cause));
}

/// A pending file is held by the lock beside it while its transaction lives. The lock of a killed run on this
/// computer is free at once, as is one that names nobody; one of another computer after an hour, far longer than any
/// transaction runs.
std::unique_ptr<FileLock> holdOf(const Folder& folder, const QString& pending) {
  std::unique_ptr<FileLock> hold = folder.lock(pending + ".lock", folder.pathOf(ownNameOf(pending)));
  hold->setStaleAfter(std::chrono::hours(1));
  hold->clearNameless();
  return hold;
}

/// Why the lock of the pending file of the name cannot be had.
QString lockRefusal(const FileLock& hold, const Folder& folder, const QString& name) {
  const QString path = folder.pathOf(name);
  if (hold.failure() == FileLock::Failure::NoRights)
    return QString(
               "Im Ordner %1 kann nicht geschrieben werden: Er ist schreibgeschützt, oder es fehlen die Rechte dazu.")
        .arg(native(folder.path()));
  if (hold.failure() == FileLock::Failure::NotMade) {
    if (!folder.hasRoomFor(4096)) return folder.diskFullMessage(name);
    return QString("Im Ordner %1 kann die Datei %2 nicht angelegt werden.").arg(native(folder.path()), name);
  }
  if (const std::optional<FileLock::Holder> holder = hold.holder();
      holder && !holder->computer.isEmpty() && holder->computer != QSysInfo::machineHostName()) {
    return QString(
               "Die Datei %1 wird gerade am Computer %2 geschrieben. Schreibt dort kein Programm mehr an ihr (etwa "
               "nach einem Absturz), ist sie eine Stunde nach dem Beginn dort wieder frei; bitte versuchen Sie es "
               "dann erneut.")
        .arg(native(path), holder->computer);
  }
  return QString(
             "Die Datei %1 wird gerade von einem anderen Programm auf diesem Computer geschrieben. Bitte versuchen "
             "Sie es erneut, wenn es fertig ist.")
      .arg(native(path));
}

/// Takes the lock, waiting that long for another holder; false where it is not had, and why is its failure.
bool takeWithin(FileLock& hold, int wait) {
  const QDeadlineTimer deadline(wait);
  for (;;) {
    hold.clearNameless();
    if (hold.tryLock()) return true;
    if (hold.failure() != FileLock::Failure::Held || deadline.hasExpired()) return false;
    QThread::msleep(20);
  }
}

/// Takes the lock of the pending file of the name, waiting a little for another writer.
void take(FileLock& hold, const Folder& folder, const QString& name) {
  // A folder in the place of the file or of its lock never goes away by waiting, and after the commit the file
  // could no longer refuse what is stored with it. The lock's is refused as it is made.
  if (folder.folder(name))
    throw Error(QString("Die Datei %1 kann nicht geschrieben werden: An ihrer Stelle steht ein Ordner.")
                    .arg(native(folder.pathOf(name))));
  if (!takeWithin(hold, lockWait)) throw Error(lockRefusal(hold, folder, name));
}

/// The lock of a shared folder, beside the files that it guards; the "~" keeps it from the other program's eyes.
constexpr char folderLockName[] = "~folder.lock";
/// A writer holds the folder for one hand-over, which a second workstation waits for.
constexpr int folderWait = 30000;

/// Why the lock of the folder cannot be had.
QString folderLockRefusal(const FileLock& hold, const Folder& folder) {
  const QString shown = native(folder.path());
  if (hold.failure() == FileLock::Failure::NoRights)
    return QString(
               "Im Ordner %1 kann nicht geschrieben werden: Er ist schreibgeschützt, oder es fehlen die Rechte dazu.")
        .arg(shown);
  if (hold.failure() == FileLock::Failure::NotMade) {
    if (!folder.hasRoomFor(4096)) return folder.diskFullMessage(folderLockName);
    return QString("Im Ordner %1 kann die Datei %2 nicht angelegt werden.").arg(shown, folderLockName);
  }
  if (const std::optional<FileLock::Holder> holder = hold.holder();
      holder && !holder->computer.isEmpty() && holder->computer != QSysInfo::machineHostName()) {
    return QString(
               "In den Ordner %1 schreibt gerade der Computer %2. Schreibt dort kein Programm mehr hinein (etwa "
               "nach einem Absturz), ist der Ordner eine Stunde nach dem Beginn dort wieder frei; bitte versuchen "
               "Sie es dann erneut.")
        .arg(shown, holder->computer);
  }
  return QString(
             "In den Ordner %1 schreibt gerade ein anderes Programm auf diesem Computer. Bitte versuchen Sie es "
             "erneut, wenn es fertig ist.")
      .arg(shown);
}

/// The content of the file that lies at the name in its folder; nothing where none lies there. One that cannot be read
/// is an Error.
std::optional<QByteArray> lyingContent(const Folder& folder, const QString& name) { return folder.readIfThere(name); }

/// The same after the commit, where nothing may fail any more: one that cannot be read is none.
std::optional<QByteArray> lyingContentNow(const Folder& folder, const QString& name) {
  try {
    return lyingContent(folder, name);
  } catch (const Error&) {
    return std::nullopt;
  }
}

/// Replaces the file that has just taken its name by one made anew, through its pending name that the caller holds.
/// One that fails leaves the file as it was named, which the data log says.
void remake(const Folder& folder, const QString& pending, const QString& name,
            const std::function<QByteArray(const QByteArray&)>& update, const QByteArray& lying) {
  try {
    folder.write(pending, update(lying));
    giveName(folder, pending, name);
  } catch (const Error& error) {
    removeLeavingIt(folder, pending);
    logDataNotice(QString("Die Datei %1 hat ihren Namen, doch was ein anderes Programm während des Vorgangs an ihr "
                          "geändert hat, ist in ihr nicht erhalten: %2")
                      .arg(native(folder.pathOf(name)), error.message()));
  }
}

bool hasFilesTable(Connection& connection) { return connection.hasSqlTable(filesTable); }

/// Stores, in the open transaction, that it writes the file.
void recordFile(Connection& connection, const QString& name, const QByteArray& content) {
  if (!hasFilesTable(connection)) {
    // Two workstations that make it at once do so one after the other.
    connection.lockKey("schema", {});
    connection.execute(
        QString("CREATE TABLE IF NOT EXISTS %1 (name TEXT NOT NULL, digest TEXT NOT NULL)").arg(filesTable));
  }
  // A file of the same name that waits elsewhere (another workstation's folder) keeps its row.
  const std::vector<Value> file{Value(name), Value(QString(digestOf(content)))};
  connection.write({QString("DELETE FROM %1 WHERE name = ? AND digest = ?").arg(filesTable), file});
  connection.write({QString("INSERT INTO %1 VALUES (?, ?)").arg(filesTable), file});
}

/// Whether the transaction that wrote the pending file of the folder was committed.
bool wasCommitted(Connection& connection, const Folder& folder, const QString& pending) {
  const std::optional<QByteArray> content = folder.readIfThere(pending);
  return content && hasFilesTable(connection) &&
         connection.readInt({QString("SELECT COUNT(*) FROM %1 WHERE name = ? AND digest = ?").arg(filesTable),
                             {ownNameOf(pending), QString(digestOf(*content))}}) > 0;
}

/// Settles the pending files of killed or broken runs in the folder, those that no living transaction holds: one whose
/// transaction was committed takes its own name, the others are removed. One that cannot take its name waits on.
std::vector<CommittedFile> settleAbandoned(Connection& connection, const Folder& folder) {
  std::set<QString> pendings;
  for (QString name : folder.files({"~*.tmp", "~*.tmp.lock"}))
    pendings.insert(name.endsWith(".lock") ? name.chopped(5) : name);
  std::vector<CommittedFile> finished;
  for (const QString& pending : pendings) {
    // A lock whose place holds a folder keeps its file waiting, as a held one does.
    std::unique_ptr<FileLock> hold;
    try {
      hold = holdOf(folder, pending);
    } catch (const Error&) {
      continue;
    }
    if (!hold->tryLock()) continue;
    if (!wasCommitted(connection, folder, pending)) {
      folder.remove(pending);
      continue;
    }
    const QString name = ownNameOf(pending);
    if (const std::optional<QString> cause = renamed(folder, pending, name)) {
      finished.push_back({folder, name, {StepState::Refused, *cause}});
      logDataNotice(QString("Die Datei %1 liegt nach einem Abbruch noch unter dem Namen %2, obwohl ihr Vorgang "
                            "gespeichert war, und kann ihren Namen nicht bekommen. %3")
                        .arg(native(folder.pathOf(name)), pending, *cause));
      continue;
    }
    finished.push_back({folder, name, {StepState::Done}});
    logDataNotice(QString("Die Datei %1 lag nach einem Abbruch noch unter dem Namen %2, obwohl ihr Vorgang gespeichert "
                          "war. Sie hat nun ihren Namen.")
                      .arg(native(folder.pathOf(name)), pending));
  }
  return finished;
}

}  // namespace

QString pendingNameOf(const QString& name) { return '~' + name + ".tmp"; }

FileWaits::FileWaits(const Folder& folder, const QString& name)
    : Error(
          QString("Die Datei %1 einer früheren Aktion, die gespeichert wurde, lag nach einem Abbruch noch unter einem "
                  "vorläufigen Namen und ist erst jetzt unter ihrem Namen bereit; eine neue Datei dieses Namens "
                  "würde sie ersetzen, bevor sie abgeholt ist. Es wurde nichts Neues gespeichert: Bitte wiederholen "
                  "Sie den Vorgang, sobald die Datei abgeholt ist.")
              .arg(native(folder.pathOf(name)))) {}

FileNotTaken::FileNotTaken(const Folder& folder, const QString& name)
    : FileWaits(
          Told{QString("Die Datei %1 liegt noch im Ordner %2 und ist von ihrem Empfänger noch nicht abgeholt; eine "
                       "neue Datei dieses Namens würde sie ersetzen. Es wurde nichts Neues gespeichert: Bitte "
                       "wiederholen Sie den Vorgang, sobald die Datei abgeholt ist.")
                   .arg(native(folder.pathOf(name)), native(folder.path()))}),
      path_(folder.pathOf(name)) {}

FileWaits::FileWaits(const CommittedFile& file)
    : Error(
          QString("Die Datei %1 einer früheren Aktion, die gespeichert wurde, liegt nach einem Abbruch noch unter "
                  "dem vorläufigen Namen %2 und kann ihren Namen nicht bekommen: %3 Es wurde nichts Neues "
                  "gespeichert: Bitte sorgen Sie dafür, dass die Datei ihren Namen bekommen kann, und wiederholen Sie "
                  "dann den Vorgang.")
              .arg(native(file.path()), pendingNameOf(file.name), file.named.why)) {}

FolderLock::FolderLock(Database& database, const Folder& folder)
    : connection_(database.connection()), lock_(folder.lock(folderLockName, folder.path())) {
  // As long as the lock of a pending file: no hand-over holds a folder that long.
  lock_->setStaleAfter(std::chrono::hours(1));
  if (!takeWithin(*lock_, folderWait)) throw Error(folderLockRefusal(*lock_, folder));
}

FolderLock::~FolderLock() {
  if (!connection_.inTransaction()) {
    lock_->unlock();
    return;
  }
  // The files of the transaction take their names after the work that was left before this.
  connection_.onCommit([lock = lock_] { lock->unlock(); });
  connection_.onRollback([lock = lock_] { lock->unlock(); });
}

std::vector<CommittedFile> finishCommittedFiles(Database& database, const Folder& folder) {
  return settleAbandoned(database.connection(), folder);
}

void writeFileOnCommit(Database& database, const Folder& folder, const QString& name, QByteArray content,
                       const JoinWaiting& join) {
  writeFileOnCommit(database, folder, name, std::move(content), LyingFile{.join = join});
}

void writeFileOnCommit(Database& database, const Folder& folder, const QString& name, QByteArray content,
                       const LyingFile& lying) {
  const QString pending = pendingNameOf(name);
  Connection& connection = database.connection();
  const std::vector<CommittedFile> settled = settleAbandoned(connection, folder);
  // The new file would be written in its place, or beside a file that its receiver may miss.
  for (const CommittedFile& file : settled)
    if (file.named.state != StepState::Done) throw FileWaits(file);
  const bool namedNow = std::ranges::any_of(
      settled, [&](const CommittedFile& file) { return folder.pathOf(file.name) == folder.pathOf(name); });
  if (namedNow) {
    // Its receiver has not had it: this file takes it in, or waits.
    if (!lying.join) throw FileWaits(folder, name);
    content = lying.join(folder.read(name), content);
  }
  std::shared_ptr<FileLock> hold = holdOf(folder, pending);
  take(*hold, folder, name);
  // Read under the lock: a writer that held it before has given its file its name.
  const std::optional<QByteArray> there =
      lying.waits || lying.update ? lyingContent(folder, name) : std::optional<QByteArray>();
  if (!namedNow && there && lying.waits && lying.waits(*there)) {
    if (!lying.join) throw FileNotTaken(folder, name);
    content = lying.join(*there, content);
  }
  const QByteArray base = there.value_or(QByteArray());
  if (lying.update) content = lying.update(base);
  try {
    folder.write(pending, content);
  } catch (const Error& error) {
    // The pending name is nothing the user knows.
    throw Error(error.message().replace(native(folder.pathOf(pending)), native(folder.pathOf(name))));
  }
  connection.onRollback([folder, pending, hold, &connection] {
    // A transaction that may have been committed keeps its file for the next writer, who asks the database.
    if (!connection.outcomeUnknown()) removeLeavingIt(folder, pending);
    hold->unlock();
  });
  connection.onCommit([folder, name, pending, hold, update = lying.update, base] {
    const std::optional<QByteArray> now = update ? lyingContentNow(folder, name) : std::nullopt;
    giveName(folder, pending, name);
    // What another program changed in the file since it was read stays, made anew from the file as it lay.
    if (now && *now != base) remake(folder, pending, name, update, *now);
    hold->unlock();
  });
  if (connection.inTransaction()) recordFile(connection, name, content);
}

namespace {

/// The digest of a file's size and of pieces spread over it, read by its handle from where the system holds them: the
/// whole of a small file, else sixteen pieces from its first to its last. Empty where a piece cannot be read whole.
QByteArray sampleOf(int handle, qint64 size) {
  constexpr qint64 piece = 4096;
  constexpr qint64 pieces = 16;
  QCryptographicHash digest(QCryptographicHash::Sha256);
  digest.addData(QByteArray::number(size));
  QByteArray buffer(piece, '\0');
  const auto add = [&](qint64 at, qint64 length) {
    const ssize_t read = ::pread(handle, buffer.data(), size_t(length), off_t(at));
    if (read != length) return false;
    digest.addData(QByteArrayView(buffer.constData(), length));
    return true;
  };
  if (size <= piece * pieces) {
    for (qint64 at = 0; at < size; at += piece)
      if (!add(at, std::min(piece, size - at))) return {};
  } else {
    for (qint64 one = 0; one < pieces; ++one)
      if (!add(one * (size - piece) / (pieces - 1), piece)) return {};
  }
  return digest.result().toHex();
}

}  // namespace

CopyMark copyFileOnCommit(Database& database, const Folder& folder, const QString& name, QFile& source, qint64 bound) {
  const QString pending = pendingNameOf(name);
  std::shared_ptr<FileLock> hold = holdOf(folder, pending);
  take(*hold, folder, name);
  auto letGo = qScopeGuard([&] {
    removeLeavingIt(folder, pending);
    hold->unlock();
  });
  QFile target;
  // A pending file that a cut-off run left is removed first, under the lock, so that no other writer makes one
  // meanwhile. The copy is a new file: one emptied and written anew has its blocks placed when it is closed, and the
  // commit that follows would wait for them to be written.
  folder.remove(pending);
  if (!folder.openToWrite(target, pending, Folder::Making::New))
    throw Error(QString("Die Datei %1 kann nicht angelegt werden.").arg(native(folder.pathOf(name))));
  const qint64 copied = copyContentInto(source, target, bound, folder, name);
  target.close();
  // One that grew past the bound while it was copied is the caller's to refuse.
  if (copied > bound) return {copied};
  // Its mark is taken from the copy as the system holds it, before it is on the disk.
  QFile copy;
  const CopyMark mark{copied, folder.openToRead(copy, pending) ? sampleOf(copy.handle(), copied) : ""};
  if (mark.sample.isEmpty())
    throw Error(QString("Die Datei %1 kann nicht gelesen werden.").arg(native(folder.pathOf(name))));
  letGo.dismiss();
  Connection& connection = database.connection();
  connection.onRollback([folder, pending, hold, &connection] {
    // One whose transaction may have been committed stays for the next opening, which asks its job.
    if (!connection.outcomeUnknown()) removeLeavingIt(folder, pending);
    hold->unlock();
  });
  connection.onCommit([folder, name, pending, hold] {
    // Where it cannot take its name now, the next opening gives it, since its job lives.
    if (const std::optional<QString> cause = renamed(folder, pending, name))
      logDataNotice(QString("Die Datei %1 liegt nach dem Speichern noch unter dem Namen %2: %3")
                        .arg(native(folder.pathOf(name)), pending, *cause));
    hold->unlock();
  });
  return mark;
}

bool isCutShort(const Folder& folder, const QString& name, const CopyMark& mark) {
  if (mark.sample.isEmpty()) return false;
  QFile copy;
  try {
    if (!folder.openToRead(copy, name)) return false;
  } catch (const Error&) {
    // A link or the like in its place: its reader refuses it, naming it.
    return false;
  }
  struct stat status {};
  if (::fstat(copy.handle(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  return status.st_size != mark.size || sampleOf(copy.handle(), mark.size) != mark.sample;
}

void settleJobFolders(const Folder& jobs, const std::function<std::optional<bool>(const QString& name)>& lives) {
  for (const QString& name : jobs.folders()) {
    try {
      const std::optional<Folder> job = jobs.folder(name);
      if (!job) continue;
      // A copy whose lock is held is being written by a transaction that lives: its folder is left to it.
      std::vector<std::unique_ptr<FileLock>> holds;
      bool written = false;
      for (const QString& lock : job->files({"~*.tmp.lock"})) {
        holds.push_back(holdOf(*job, lock.chopped(5)));
        if (!holds.back()->tryLock()) written = true;
      }
      if (written) continue;
      const std::optional<bool> itsJobLives = lives(name);
      if (!itsJobLives) continue;
      if (*itsJobLives) {
        for (const QString& pending : job->files({"~*.tmp"}))
          if (const QString cause = job->rename(pending, pending.mid(1).chopped(4)); !cause.isEmpty())
            logDataNotice(
                QString("Die Datei %1 kann ihren Namen nicht bekommen: %2").arg(native(job->pathOf(pending)), cause));
        continue;
      }
      holds.clear();
      for (const QString& entry : job->nonFolders()) job->remove(entry);
      jobs.removeFolder(name);
    } catch (const Error& error) {
      logDataNotice(error.message());
    }
  }
}

void removeFilesOnCommit(Database& database, const Folder& above, const QString& folder, const QStringList& names) {
  database.connection().onCommit([above, folder, names] {
    if (const std::optional<Folder> files = above.folder(folder))
      for (const QString& name : names) files->remove(name);
    // Never one behind a link.
    above.removeFolder(folder);
  });
}

void removeFolderOnRollback(Database& database, const Folder& above, const QString& folder) {
  // A rollback goes on whatever stands there: what it cannot remove it leaves, and the data log says so.
  database.connection().onRollback([above, folder] {
    try {
      above.removeFolder(folder);
    } catch (const std::exception& error) {
      logDataNotice(QString("Der Ordner %1 bleibt nach dem Abbruch stehen: %2")
                        .arg(native(above.pathOf(folder)), QString::fromUtf8(error.what())));
    }
  });
}
