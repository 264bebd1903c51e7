/*
 * Hands out the installation's folders and those at chosen paths, and copies content between two
 * opened files. The fixed folders are looked up in `folders()` at each call. The functions that
 * answer an optional folder of the installation look with `Folder::at` first and call
 * `installationFolder` only for what is there, because that would make a missing one.
 */
#include "core/shop_folders.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <QDir>
#include <QFile>

#include "core/error.h"
#include "core/file_failures.h"
#include "core/files.h"
#include "core/paths.h"

// The path is cleaned first, since a trailing separator could make the program folder pass for its
// own parent.
Folder rootFolder() { return installationFolder(folderPathOf(QDir::cleanPath(folders().gcCurDir))); }
Folder programFolder() { return installationFolder(folders().gcCurDir); }
Folder dataFolder() { return installationFolder(folders().gcDatabasePath); }
Folder workstationFolder() { return installationFolder(folders().gcLocalIniDir); }
Folder tempFolder() { return installationFolder(folders().gcLocalTempDir); }
Folder templatesFolder() { return installationFolder(programPath("reports")); }

std::optional<Folder::Entry> chosenFile(const QString& path, bool make) {
  std::optional<Folder::Entry> entry = path.isEmpty() ? std::nullopt : Folder::entryAt(path, make);
  // An empty path ends here too when `make` is set; without `make` it just gives none.
  if (!entry && make)
    throw Error(
        QString("Das Verzeichnis %1 kann nicht angelegt werden.").arg(QDir::toNativeSeparators(folderPathOf(path))));
  return entry;
}

QByteArray readChosenFile(const QString& path, qint64 bound) {
  int code = 0;
  // Asks `Folder::entryAt` itself rather than `chosenFile`, because the message needs the system's
  // code.
  const std::optional<Folder::Entry> entry = Folder::entryAt(path, false, &code);
  if (!entry) file_failures::failReading(path, code);
  return entry->folder.read(entry->name, bound);
}

bool hasChosenFile(const QString& path) {
  const std::optional<Folder::Entry> entry = chosenFile(path);
  return entry && entry->folder.hasFile(entry->name);
}

bool isChosenFileFree(const QString& path) {
  const std::optional<Folder::Entry> entry = chosenFile(path);
  // A missing folder counts as free here, whereas `hasChosenFile` answers false for it.
  return !entry || entry->folder.isFree(entry->name);
}

namespace {

/// Makes the target a clone of the whole source, which shares its blocks where the file system can and takes no time
/// whatever the size; false where it cannot, or where the source is read already or larger than the bound, or the
/// target not empty. One that grew past the bound meanwhile is the caller's to refuse.
bool cloned(int from, int to, qint64 bound) {
  struct stat source {};
  struct stat target {};
  // The clone comes last, so the target is untouched unless every condition before it holds.
  // FICLONE takes the whole file whatever the read position, hence the demand that the source
  // still stands at 0.
  return ::fstat(from, &source) == 0 && ::fstat(to, &target) == 0 && S_ISREG(source.st_mode) && target.st_size == 0 &&
         source.st_size <= bound && ::lseek(from, 0, SEEK_CUR) == 0 && ::ioctl(to, FICLONE, from) == 0;
}

}  // namespace

qint64 copyContentInto(QFile& source, QFile& target, qint64 bound, const Folder& folder, const QString& name) {
  const QString shown = folder.pathOf(name);
  const auto fail = [&](int code) {
    throw Error(QString("Die Datei %1 kann nicht kopiert werden. Das System meldet: %2.")
                    .arg(file_failures::native(shown), QString::fromLocal8Bit(std::strerror(code))));
  };
  const int from = source.handle();
  const int to = target.handle();
  // `QFile::handle` gives -1 for a file that is not open.
  if (from < 0 || to < 0) fail(EBADF);
  // The system copies a range only to a file that is not opened to append; the target is written at its end anyway.
  if (const int flags = ::fcntl(to, F_GETFL); flags >= 0 && (flags & O_APPEND) != 0) {
    // Without O_APPEND writing starts at the current position, so that is moved to the end first.
    // The flag stays off for the opened target after the copy.
    if (::lseek(to, 0, SEEK_END) < 0 || ::fcntl(to, F_SETFL, flags & ~O_APPEND) != 0) fail(errno);
  }
  if (cloned(from, to, bound)) {
    const off_t whole = ::lseek(to, 0, SEEK_END);
    // Cloning moves neither position; both are set behind the content, where copying by pieces
    // would have left them.
    if (whole < 0 || ::lseek(from, whole, SEEK_SET) < 0) fail(errno);
    return whole;
  }
  qint64 copied = 0;
  bool byRange = true;
  std::vector<char> piece;
  while (copied <= bound) {
    // One byte beyond the bound is asked for, so that an overlong source shows. With a bound of
    // 100 and 250 bytes left, 101 are copied, the loop ends, and the answer 101 exceeds the bound.
    const auto wanted = size_t(std::min<qint64>(bound + 1 - copied, 8 * 1024 * 1024));
    ssize_t step = -1;
    if (byRange) {
      // The null offsets make the call use and advance the positions of both files, just as `read`
      // and `write` do.
      step = ::copy_file_range(from, nullptr, to, nullptr, wanted, 0);
      // Where the system cannot copy between these two files, the first piece says so, and they go by pieces.
      if (step < 0 && copied == 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
        byRange = false;
        continue;
      }
    } else {
      piece.resize(std::min<size_t>(wanted, 1024 * 1024));
      step = ::read(from, piece.data(), piece.size());
      // `write` may take fewer bytes than offered, so the rest is offered again until the piece is
      // through.
      for (ssize_t written = 0; step > 0 && written < step;) {
        const ssize_t more = ::write(to, piece.data() + written, size_t(step - written));
        // A write that takes nothing sets no error code, so it is reported as a full disk instead
        // of looping forever.
        if (more <= 0) fail(more < 0 ? errno : ENOSPC);
        written += more;
      }
    }
    if (step < 0) {
      // An interrupted step has copied nothing and is simply repeated.
      if (errno == EINTR) continue;
      fail(errno);
    }
    if (step == 0) break;
    copied += step;
  }
  return copied;
}

std::optional<Folder> chosenFolder(const QString& path, bool make) {
  // An empty path gives none even with `make`; `madeChosenFolder` turns that into its Error.
  if (path.isEmpty()) return std::nullopt;
  return make ? Folder::made(path) : Folder::at(path);
}

std::optional<Folder> workstationFolderOf(const QString& workstation) {
  const QString path = pathWithin(workstationsFolder(), safeFileName(workstation));
  if (!Folder::at(path)) return std::nullopt;
  return installationFolder(path);
}

QStringList workstationFolderNames() {
  const std::optional<Folder> workstations = Folder::at(workstationsFolder());
  return workstations ? workstations->folders() : QStringList();
}

std::optional<Folder> dataFolderIfThere() {
  if (!Folder::at(folders().gcDatabasePath)) return std::nullopt;
  return installationFolder(folders().gcDatabasePath);
}

Folder madeChosenFolder(const QString& path) {
  if (std::optional<Folder> folder = chosenFolder(path, true)) return *folder;
  throw Error(QString("Das Verzeichnis %1 kann nicht angelegt werden.").arg(QDir::toNativeSeparators(path)));
}

std::optional<Folder> knownProgramFolder() {
  const QString path = folders().gcCurDir;
  // The program folder's path is empty until the installation is known, so that is checked before
  // the look.
  if (path.isEmpty() || !Folder::at(path)) return std::nullopt;
  return installationFolder(path);
}

std::optional<Folder> systemFolder(const QString& path) { return Folder::at(path); }

Folder startedInFolder() { return Folder::made(startedIn()); }
