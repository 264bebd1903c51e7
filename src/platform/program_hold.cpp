#include "platform/program_hold.h"

#include <cerrno>

#include <QDir>
#include <QSysInfo>

#include "core/error.h"
#include "core/folder.h"
#include "core/paths.h"
#include "core/shop_folders.h"

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace {

/// The file in the data folder that holds the workstations' locks, one byte each, and the workstation's lock file.
constexpr auto holdsFile = "yolzelto.running";
constexpr auto lockFile = "yolzelto.lock";

/// The workstation's byte: the same on every computer and in every version, far beyond the file's end, where nothing
/// is read or written.
qint64 byteOf(const QString& workstation) {
  quint64 hash = 14695981039346656037ull;
  for (const char byte : workstation.trimmed().toUpper().toUtf8()) hash = (hash ^ quint8(byte)) * 1099511628211ull;
  return qint64(hash >> 2);
}

enum class Taking { Taken, Held, Unknown };

/// The file's identity: its device and its number there, as `ProgramMark::heldIn` records it.
QByteArray identityOf(const QFile& file);
/// Whether the recorded identity is that of the file: by its number, and by the device where the identity was recorded
/// on this computer, since another computer numbers the devices of a share its own way.
bool isFile(const QByteArray& recorded, const QByteArray& file, bool recordedHere) {
  const QList<QByteArray> was = recorded.split(':'), is = file.split(':');
  return was.size() == 2 && is.size() == 2 && was[1] == is[1] && (!recordedHere || was[0] == is[0]);
}

// The lock belongs to the opened file, not to the process, so that two openings within one process exclude each other
// as two programs do; it ends when the file is closed or its process ends.
#ifdef Q_OS_WIN
HANDLE handleOf(const QFile& file) { return HANDLE(_get_osfhandle(file.handle())); }

QByteArray identityOf(const QFile& file) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(handleOf(file), &information)) return {};
  return QByteArray::number(quint64(information.dwVolumeSerialNumber)) + ':' +
         QByteArray::number((quint64(information.nFileIndexHigh) << 32) | information.nFileIndexLow);
}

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

HeldState testByte(const QFile& file, qint64 byte, const QString&) {
  // The system has no test without taking, nor does it say what lock is in the way: it is taken and let go at once.
  switch (take(file, byte)) {
    case Taking::Taken: {
      OVERLAPPED place = placeOf(byte);
      UnlockFileEx(handleOf(file), 0, 1, 0, &place);
      return {Held::No};
    }
    case Taking::Held: return {Held::Yes};
    case Taking::Unknown: break;
  }
  return {};
}
#else
QByteArray identityOf(const QFile& file) {
  struct stat status {};
  if (fstat(file.handle(), &status) != 0) return {};
  return QByteArray::number(quint64(status.st_dev)) + ':' + QByteArray::number(quint64(status.st_ino));
}

struct flock lockOf(qint64 byte, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = off_t(byte);
  lock.l_len = 1;
  return lock;
}

Taking take(const QFile& file, qint64 byte) {
  struct flock lock = lockOf(byte, F_WRLCK);
  if (fcntl(file.handle(), F_OFD_SETLK, &lock) == 0) return Taking::Taken;
  return errno == EAGAIN || errno == EACCES ? Taking::Held : Taking::Unknown;
}

/// A lock that is not a program's, as what it is.
QString otherLock(const struct flock& lock, const QString& path) {
  const QString bytes = lock.l_start == 0 && lock.l_len == 0 ? QString("der ganzen Datei %1").arg(path)
                        : lock.l_len == 0 ? QString("der Datei %1 ab Byte %2").arg(path).arg(qint64(lock.l_start))
                                          : QString("der Bytes %2 bis %3 der Datei %1")
                                                .arg(path)
                                                .arg(qint64(lock.l_start))
                                                .arg(qint64(lock.l_start + lock.l_len - 1));
  // A lock of an opened file (as the shop's programs take theirs) has no process that the system could name.
  const QString holder = lock.l_pid > 0 ? QString("der Prozess %1").arg(lock.l_pid) : QString("ein Prozess");
  return QString(
             "Eine Sperre %1 %2 hält %3, der kein Programm eines Arbeitsplatzes ist: Solange sie besteht, kann "
             "kein Programm an dieser Stelle zeigen, dass es läuft. Bitte beenden Sie diesen Prozess, oder fragen "
             "Sie den, der ihn gestartet hat.")
      .arg(bytes, lock.l_type == F_RDLCK ? "zum Lesen" : "zum Schreiben", holder);
}

HeldState testByte(const QFile& file, qint64 byte, const QString& path) {
  // A lock to read meets only locks to write: where one lies exactly on the byte, a program holds it; one of more
  // bytes leaves no room for a program's lock on it.
  struct flock lock = lockOf(byte, F_RDLCK);
  if (fcntl(file.handle(), F_OFD_GETLK, &lock) != 0) return {};
  if (lock.l_type == F_WRLCK && lock.l_start == off_t(byte) && lock.l_len == 1) return {Held::Yes};
  if (lock.l_type == F_UNLCK) {
    lock = lockOf(byte, F_WRLCK);
    if (fcntl(file.handle(), F_OFD_GETLK, &lock) != 0) return {};
    if (lock.l_type == F_UNLCK) return {Held::No};
  }
  return {Held::No, otherLock(lock, path)};
}
#endif

HeldState test(const Folder& folder, const QFile& file, qint64 byte) {
  return testByte(file, byte, QDir::toNativeSeparators(folder.pathOf(holdsFile)));
}

/// Whether a program may hold its lock in a file of the locks that is no longer at its name: its lock file says that
/// it holds one, and its process may still run. A lock file that cannot be read may be such a one.
bool oneMayHoldTheLast() {
  for (const QString& name : workstationFolderNames()) {
    try {
      const std::optional<Folder> folder = workstationFolderOf(name);
      const std::optional<QByteArray> lines = folder ? folder->readIfThere(lockFile, 4096) : std::nullopt;
      const std::optional<ProgramMark> mark = lines ? markOf(*lines) : std::nullopt;
      if (mark && mark->holds && mayStillRun(*mark) != Running::No) return true;
    } catch (const Error&) {
      return true;
    }
  }
  return false;
}

/// Opens the file of the locks to take a lock in it; one that is missing is made only where no program may hold its
/// lock in the one that was there, since a lock taken in a new file would not meet that program's.
bool openHolds(const Folder& folder, QFile& file) {
  if (folder.openToWrite(file, holdsFile)) return true;
  if (folder.has(holdsFile) || oneMayHoldTheLast()) return false;
  // Another start may make it at the same moment: then that one is opened.
  return folder.openToWrite(file, holdsFile, Folder::Making::New) || folder.openToWrite(file, holdsFile);
}

}  // namespace

HeldState heldState(const QString& workstation, const std::optional<ProgramMark>& mark) {
  const std::optional<Folder> folder = dataFolderIfThere();
  // A file that is gone, or another put at its name, was put so by someone while programs may hold their locks in
  // the one that was there: that says nothing.
  QFile file;
  if (!folder || !folder->openToRead(file, holdsFile)) return {};
  if (mark && !mark->heldIn.isEmpty() && !isFile(mark->heldIn, identityOf(file), madeOnThisComputer(*mark))) return {};
  return test(*folder, file, byteOf(workstation));
}

Running runningOf(const std::optional<ProgramMark>& mark, const HeldState& held) {
  if (held.held == Held::Yes) return mark && mayStillRun(*mark) == Running::Here ? Running::Here : Running::Elsewhere;
  // A free lock in the file that it names was let go by every program that held it there. A lock file that says that
  // its program holds none is a delivery's before the last, or made by hand: only the lock counts.
  if (!mark || held.held == Held::No) return Running::No;
  return mayStillRun(*mark);
}

QString whomToAsk(const std::optional<ProgramMark>& mark, const HeldState& held) {
  if (runningOf(mark, held) != Running::Elsewhere) return {};
  const bool locked = held.held == Held::Yes;
  if (!mark)
    return "Es läuft noch, doch seine Sperrdatei nennt nicht mehr, wo: Bitte fragen Sie an den Computern nach, die als "
           "dieser Arbeitsplatz eingerichtet sind.";
  if (!madeOnThisComputer(*mark) && locked)
    return QString(
               "Es läuft am Computer %1 als Prozess %2; sobald es dort beendet ist, auch nach einem Absturz, sieht das "
               "jeder Arbeitsplatz.")
        .arg(mark->computer)
        .arg(mark->process);
  if (!madeOnThisComputer(*mark))
    return QString(
               "Seine Sperrdatei nennt den Computer %1 und dort den Prozess %2; ob das Programm dort noch läuft, lässt "
               "sich nur dort sehen. Bitte fragen Sie dort nach, und wurde der Computer ersetzt, den, der Ihre "
               "Installation betreut.")
        .arg(mark->computer)
        .arg(mark->process);
  if (!madeInThisSpace(*mark) && locked)
    return QString(
               "Es läuft an diesem Computer als Prozess %1 eines anderen Prozessraums (etwa eines Containers oder "
               "einer "
               "Sandbox); sobald es dort beendet ist, auch nach einem Absturz, sieht das jeder Arbeitsplatz.")
        .arg(mark->process);
  if (!madeInThisSpace(*mark))
    return QString(
               "Seine Sperrdatei nennt diesen Computer und dort den Prozess %1 eines anderen Prozessraums (etwa eines "
               "Containers oder einer Sandbox), in den von hier aus nicht zu sehen ist; ob das Programm dort noch "
               "läuft, lässt sich nur dort sehen. Bitte fragen Sie den, der es dort gestartet hat.")
        .arg(mark->process);
  return QString(
             "Es läuft noch, doch seine Sperrdatei nennt den Prozess %1 dieses Computers, der es nicht mehr ist: Bitte "
             "fragen Sie an den Computern nach, die als dieser Arbeitsplatz eingerichtet sind.")
      .arg(mark->process);
}

WorkstationHold::WorkstationHold(std::unique_ptr<FileLock> named, std::unique_ptr<QFile> held)
    : named_(std::move(named)), held_(std::move(held)) {}

// The lock file goes first, while the system's lock still keeps a second program of the workstation out.
WorkstationHold::~WorkstationHold() { named_.reset(); }

std::unique_ptr<WorkstationHold> holdWorkstation() {
  const QString workstation = folders().workstation;
  const Folder own = workstationFolder();
  std::unique_ptr<FileLock> named = own.lock(lockFile, own.pathOf(lockFile));
  // However long the program runs.
  named->setStaleAfter({});
  // A lock that names no program, as a power cut leaves it, would otherwise never free.
  named->clearNameless();
  auto held = std::make_unique<QFile>();
  bool taken = false;
  HeldState before;
  QByteArray heldIn;
  if (const std::optional<Folder> folder = dataFolderIfThere(); folder && openHolds(*folder, *held)) {
    heldIn = identityOf(*held);
    const Taking taking = take(*held, byteOf(workstation));
    taken = taking == Taking::Taken;
    if (taken) before = {Held::No};
    if (taking == Taking::Held) before = test(*folder, *held, byteOf(workstation));
  }
  if (!before.other.isEmpty())
    throw Error(QString("Der Arbeitsplatz %1 kann nicht geöffnet werden. %2").arg(workstation, before.other));
  ProgramMark mark = thisProgram();
  mark.holds = taken;
  // One that holds none names no file, and is judged by its process wherever a file of locks is made meanwhile.
  mark.heldIn = taken ? heldIn : QByteArray("none");
  named->setMark(mark);
  // What the system said of the byte before this program took it, in the file that a holder names: one that names
  // another is judged by its process.
  const auto heldFor = [before, heldIn](const ProgramMark& holder) {
    return holder.heldIn.isEmpty() || isFile(holder.heldIn, heldIn, madeOnThisComputer(holder)) ? before : HeldState{};
  };
  named->setEnded([heldFor](const ProgramMark& holder) { return runningOf(holder, heldFor(holder)) == Running::No; });
  if (before.held != Held::Yes && named->tryLock())
    return std::make_unique<WorkstationHold>(std::move(named), std::move(held));
  const std::optional<FileLock::Holder> holder = named->holder();
  if (before.held != Held::Yes && named->failure() != FileLock::Failure::Held)
    throw Error(QString("Im Ordner %1 des Arbeitsplatzes %2 kann nicht geschrieben werden.")
                    .arg(QDir::toNativeSeparators(folders().gcLocalIniDir), workstation));
  const HeldState state = before.held == Held::Yes || !holder ? before : heldFor(*holder);
  QString where;
  if (holder && !madeOnThisComputer(*holder)) where = " am Computer " + holder->computer;
  if (holder && runningOf(holder, state) == Running::Here)
    where = QString(" an diesem Computer (Prozess %1)").arg(holder->process);
  const QString ask = whomToAsk(holder, state);
  throw Error(QString("Der Arbeitsplatz %1 ist bereits geöffnet%2. Bitte arbeiten Sie dort weiter oder beenden Sie "
                      "das Programm dort zuerst.%3")
                  .arg(workstation, where, ask.isEmpty() ? QString() : ' ' + ask));
}
