/*
 * Gives a library that takes nothing but a path either a file in an opened folder or a sealed copy
 * of bytes in memory. The HeldFile constructor resolves folder and name, refuses links, makes the
 * file if asked and takes the path to hand out last; folder_ shares ownership of the folder while
 * the object lives. pathOfHeldBytes keeps its descriptors in a map under a mutex.
 */
#include "core/held_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <map>
#include <mutex>

#include <QFile>
#include <QFileInfo>

#include "core/error.h"
#include "core/file_failures.h"
#include "core/folder.h"
#include "core/opened_folders.h"

using namespace file_failures;

HeldFile::HeldFile(const QString& path, const QStringList& endings, bool make) : path_(path) {
  int code = 0;
  const std::optional<Folder::Entry> entry = Folder::entryAt(path, make, &code);
  if (!entry && make)
    throw Error(QString("Das Verzeichnis %1 kann nicht angelegt werden.").arg(native(QFileInfo(path).path())));
  if (!entry) throw Error(QString("Die Datei %1 kann nicht geöffnet werden. %2").arg(native(path), causeOf(code)));
  folder_ = entry->folder.opened_;
  name_ = entry->name;
  if (!folder_->isPlain()) {
    // The empty ending puts the file itself first: for "a.db" with the ending "-wal", "a.db" and
    // then "a.db-wal" are looked at.
    for (const QString& ending : QStringList{QString()} + endings) {
      if (const QString target = folder_->linkTarget(name_ + ending); !target.isEmpty())
        refuseLink(path + ending, path + ending, target);
      if (const int refusal = folder_->refusalOf(name_ + ending); refusal != 0)
        fail("geöffnet", path + ending, refusal);
    }
  }
  // EEXIST passes, since a file that is already there is to be used as it is.
  if (QFile file; make && !folder_->open(file, name_, OpenedFolder::Open::New, code) && code != EEXIST)
    failWriting(path, code, 0);
  held_ = folder_->heldPathOf(name_);
}

HeldFile::~HeldFile() = default;

bool HeldFile::isFile() const { return folder_->isFile(name_); }

bool HeldFile::byHandle() const { return folder_->holdsByHandle(); }

QString pathOfHeldBytes(const QByteArray& bytes) {
  static std::mutex guard;
  // The handles stay open: a returned path names its handle by number and would lead nowhere once
  // that is closed.
  static std::map<QByteArray, int> held;
  const std::scoped_lock lock(guard);
  if (const auto found = held.find(bytes); found != held.end()) return QString("/proc/self/fd/%1").arg(found->second);
  const int handle = memfd_create("yolzelto-held", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  const auto failed = [&] {
    // Taken before close, which may overwrite errno.
    const int code = errno;
    if (handle >= 0) close(handle);
    return Error(QString("Eine Datei für eine Bibliothek lässt sich nicht anlegen. %1").arg(causeOf(code)));
  };
  if (handle < 0) throw failed();
  for (qsizetype written = 0; written < bytes.size();) {
    const ssize_t step = write(handle, bytes.constData() + written, size_t(bytes.size() - written));
    if (step <= 0) throw failed();
    written += step;
  }
  // Sealing follows the last write, because F_SEAL_WRITE refuses later ones.
  if (fcntl(handle, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) throw failed();
  held.emplace(bytes, handle);
  return QString("/proc/self/fd/%1").arg(handle);
}
