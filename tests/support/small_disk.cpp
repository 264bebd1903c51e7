/*
 * Mounts a tmpfs of limited size over a temporary folder and fills it through a hidden file. A
 * test must check `mounted()` first: without the mount, the other methods would work on the
 * ordinary disk below the folder.
 */
#include "small_disk.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QFile>
#include <stdexcept>

namespace {

constexpr const char* fillerName = ".filler";

}  // namespace

SmallDisk::SmallDisk(int kilobytes) {
  const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
  mounted_ = ::mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", 0, options.constData()) == 0;
}

SmallDisk::~SmallDisk() {
  // Detaching works even while a file on the disk is still open, and it must precede the removal
  // of the folder by its own destructor.
  if (mounted_) ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
}

QString SmallDisk::path(const QString& name) const { return name.isEmpty() ? folder_.path() : folder_.filePath(name); }

void SmallDisk::leave(qint64 bytes) {
  QFile filler(path(fillerName));
  if (!filler.open(QIODevice::Append | QIODevice::Unbuffered)) throw std::runtime_error("no filler on the small disk");
  const QByteArray page(4096, 'f');
  while (filler.write(page) == page.size()) {
  }
  filler.close();
  // Cuts an incomplete last page and then `bytes`: a filler of 409600 bytes shrinks to 401408 for
  // `leave(8192)`. With 0 the disk stays full.
  if (bytes > 0 && !filler.resize(filler.size() - (filler.size() % 4096) - bytes))
    throw std::runtime_error("the small disk cannot give room back");
}

void SmallDisk::free() { QFile::remove(path(fillerName)); }

void SmallDisk::makeReadOnly() {
  if (::mount(nullptr, QFile::encodeName(folder_.path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
    throw std::runtime_error("the small disk cannot be made read-only");
}

QString SmallDisk::failingDevice() {
  const QString device = path("full");
  if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
    throw std::runtime_error("no failing device on the small disk");
  return device;
}
