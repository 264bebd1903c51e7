#include "platform/program_hold.h"

#include <cerrno>

#include <QDir>
#include <QSysInfo>

#include "core/error.h"
#include "core/folder.h"
#include "core/paths.h"

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#endif

namespace {

/// The file in the data folder that holds the workstations' locks, one byte each.
constexpr auto holdsFile = "yolzelto.running";

/// The workstation's byte: the same on every computer and in every version, far beyond the file's end, where nothing
/// is read or written.
qint64 byteOf(const QString& workstation) {
  quint64 hash = 14695981039346656037ull;
  for (const char byte : workstation.trimmed().toUpper().toUtf8()) hash = (hash ^ quint8(byte)) * 1099511628211ull;
  return qint64(hash >> 2);
}

enum class Taking { Taken, Held, Unknown };

// The lock belongs to the opened file, not to the process, so that two openings within one process exclude each other
// as two programs do; it ends when the file is closed or its process ends.
#ifdef Q_OS_WIN
HANDLE handleOf(const QFile& file) { return HANDLE(_get_osfhandle(file.handle())); }

OVERLAPPED placeOf(qint64 byte) {
  OVERLAPPED place{};
  place.Offset = DWORD(quint64(byte));
  place.OffsetHigh = DWORD(quint64(byte) >> 32);
  return place;
}

Taking take(const QFile& file, qint64 byte) {
  OVERLAPPED place = placeOf(byte);
  if (LockFileEx(handleOf(file), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &place))
    return Taking::Taken;
  return GetLastError() == ERROR_LOCK_VIOLATION ? Taking::Held : Taking::Unknown;
}

Held test(const QFile& file, qint64 byte) {
  // The system has no test without taking: it is taken and let go at once.
  switch (take(file, byte)) {
    case Taking::Taken: {
      OVERLAPPED place = placeOf(byte);
      UnlockFileEx(handleOf(file), 0, 1, 0, &place);
      return Held::No;
    }
    case Taking::Held: return Held::Yes;
    case Taking::Unknown: break;
  }
  return Held::Unknown;
}
#else
struct flock lockOf(qint64 byte) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = off_t(byte);
  lock.l_len = 1;
  return lock;
}

Taking take(const QFile& file, qint64 byte) {
  struct flock lock = lockOf(byte);
  if (fcntl(file.handle(), F_OFD_SETLK, &lock) == 0) return Taking::Taken;
  return errno == EAGAIN || errno == EACCES ? Taking::Held : Taking::Unknown;
}

Held test(const QFile& file, qint64 byte) {
  struct flock lock = lockOf(byte);
  if (fcntl(file.handle(), F_OFD_GETLK, &lock) != 0) return Held::Unknown;
  return lock.l_type == F_UNLCK ? Held::No : Held::Yes;
}
#endif

std::optional<Folder> dataFolder() { return Folder::at(folders().gcDatabasePath); }

bool madeHere(const ProgramMark& mark) { return mayStillRun(mark) != Running::Elsewhere; }

}  // namespace

Held heldState(const QString& workstation) {
  const std::optional<Folder> folder = dataFolder();
  // A file that is gone was taken away by someone while programs may hold it: that says nothing.
  QFile file;
  if (!folder || !folder->openToRead(file, holdsFile)) return Held::Unknown;
  return test(file, byteOf(workstation));
}

Running runningOf(const std::optional<ProgramMark>& mark, Held held) {
  if (held == Held::Yes) return mark && mayStillRun(*mark) == Running::Here ? Running::Here : Running::Elsewhere;
  if (!mark) return Running::No;
  // A process of this computer that still runs, started when its file says, contradicts a free lock (its file of
  // locks taken away meanwhile): it may run.
  const Running process = mayStillRun(*mark);
  return held == Held::No && mark->holds && process != Running::Here ? Running::No : process;
}

QString whomToAsk(const std::optional<ProgramMark>& mark, Held held) {
  const Running running = runningOf(mark, held);
  if (running != Running::Elsewhere) return {};
  if (held == Held::Yes && mark && !madeHere(*mark))
    return QString(
               "Es läuft am Computer %1; sobald es dort beendet ist, auch nach einem Absturz, sieht das jeder "
               "Arbeitsplatz.")
        .arg(mark->computer);
  if (held == Held::Yes)
    return "Es läuft noch, doch seine Sperrdatei nennt den Computer nicht mehr: Bitte fragen Sie an den Computern "
           "nach, die als dieser Arbeitsplatz eingerichtet sind.";
  return QString(
             "Seine Sperrdatei nennt den Computer %1; ob das Programm dort noch läuft, lässt sich nur dort sehen. "
             "Bitte fragen Sie dort nach, und wurde der Computer ersetzt, den, der Ihre Installation betreut.")
      .arg(mark->computer);
}

WorkstationHold::WorkstationHold(std::unique_ptr<FileLock> named, std::unique_ptr<QFile> held)
    : named_(std::move(named)), held_(std::move(held)) {}

// The lock file goes first, while the system's lock still keeps a second program of the workstation out.
WorkstationHold::~WorkstationHold() { named_.reset(); }

std::unique_ptr<WorkstationHold> holdWorkstation() {
  const QString workstation = folders().workstation;
  const QString lock = workstationPath("yolzelto.lock");
  auto named = std::make_unique<FileLock>(lock, lock);
  // However long the program runs.
  named->setStaleAfter({});
  // A lock that names no program, as a power cut leaves it, would otherwise never free.
  named->clearNameless();
  auto held = std::make_unique<QFile>();
  Held before = Held::Unknown;
  if (const std::optional<Folder> folder = dataFolder(); folder && folder->openToAppend(*held, holdsFile)) {
    const Taking taking = take(*held, byteOf(workstation));
    before = taking == Taking::Taken ? Held::No : taking == Taking::Held ? Held::Yes : Held::Unknown;
  }
  ProgramMark mark = thisProgram();
  mark.holds = before == Held::No;
  named->setMark(mark);
  // Once this program holds the system's lock, no other that holds it runs: the lock file of one that held it is
  // left behind.
  named->setEnded([before](const ProgramMark& holder) { return runningOf(holder, before) == Running::No; });
  if (before != Held::Yes && named->tryLock())
    return std::make_unique<WorkstationHold>(std::move(named), std::move(held));
  const std::optional<FileLock::Holder> holder = named->holder();
  if (before != Held::Yes && named->failure() != FileLock::Failure::Held)
    throw Error(QString("Im Ordner %1 des Arbeitsplatzes %2 kann nicht geschrieben werden.")
                    .arg(QDir::toNativeSeparators(folders().gcLocalIniDir), workstation));
  const QString where = holder && !madeHere(*holder) ? " am Computer " + holder->computer : QString();
  const QString ask = whomToAsk(holder, before);
  throw Error(QString("Der Arbeitsplatz %1 ist bereits geöffnet%2. Bitte arbeiten Sie dort weiter oder beenden Sie "
                      "das Programm dort zuerst.%3")
                  .arg(workstation, where, ask.isEmpty() ? QString() : ' ' + ask));
}
