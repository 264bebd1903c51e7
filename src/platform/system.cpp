#include "platform/system.h"

#include <cerrno>
#include <cstdlib>

#include <QOperatingSystemVersion>
#include <QScopeGuard>
#include <QSettings>
#include <QUuid>
#include <system_error>

#include "core/error.h"

#ifdef Q_OS_WIN
#include <shlobj.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

QString createGuid() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

QString GetSystemErrorMsg(int errorNumber) {
  return QString::fromLocal8Bit(std::system_category().message(errorNumber)).trimmed();
}

bool isadmin() {
#ifdef Q_OS_WIN
  return IsUserAnAdmin();
#else
  return true;
#endif
}

void makeForTheShopOnly() {
#ifndef Q_OS_WIN
  umask(S_IRWXO);
#endif
}

#ifndef Q_OS_WIN
namespace {

/// Takes from the opened file or folder what it grants other accounts, and marks a folder; throws Error when its
/// rights cannot be changed.
void keep(int handle, const struct stat& status, const QString& path) {
  const mode_t mode = (status.st_mode & 07777 & ~S_IRWXO) | (S_ISDIR(status.st_mode) ? S_ISGID : 0);
  if (mode == (status.st_mode & 07777) || fchmod(handle, mode) == 0) return;
  const int failure = errno;
  // Only a write-protected disk, or a file guarded against every change, refuses its owner.
  if (failure == EROFS || (failure == EPERM && (status.st_uid == geteuid() || geteuid() == 0)))
    throw Error(QString("Die Installation ist schreibgeschützt: %1 kann nicht geändert werden (%2). Bitte heben Sie "
                        "den Schreibschutz auf und rufen Sie yolinstall dann erneut auf.")
                    .arg(QDir::toNativeSeparators(path), GetSystemErrorMsg(failure)));
  throw Error(QString("Die Rechte von %1 lassen sich nicht einschränken (%2). Bitte rufen Sie yolinstall als "
                      "Besitzer der Installation oder als Administrator auf.")
                  .arg(QDir::toNativeSeparators(path), GetSystemErrorMsg(failure)));
}

/// Whether the two looks saw the same file or folder.
bool isSame(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

/// Keeps every entry of the opened folder for the shop, each opened within it by its handle and changed by that
/// handle: a link, put there before or at any moment, is never followed, nor is anything but a file or a folder
/// opened. A file with a second name may be another's outside the shop, which any member of the group can have linked
/// here, and an entry that was exchanged between the look at its name and its opening is not the one that was looked
/// at: each keeps its rights and is named in `untouched`.
void keepBelow(int folder, const QString& path, QStringList& untouched) {
  DIR* entries = fdopendir(dup(folder));
  if (!entries) return;
  const auto closeEntries = qScopeGuard([&] { closedir(entries); });
  while (const dirent* entry = readdir(entries)) {
    const QByteArray name(entry->d_name);
    if (name == "." || name == "..") continue;
    const QString place = path + '/' + QFile::decodeName(name);
    struct stat looked {};
    if (fstatat(folder, name.constData(), &looked, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISDIR(looked.st_mode) && !S_ISREG(looked.st_mode)) continue;
    const int handle =
        openat(folder, name.constData(),
               O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (S_ISDIR(looked.st_mode) ? O_DIRECTORY : 0));
    if (handle < 0) continue;
    const auto closeHandle = qScopeGuard([&] { close(handle); });
    struct stat status {};
    if (fstat(handle, &status) != 0 || (!S_ISDIR(status.st_mode) && !S_ISREG(status.st_mode))) continue;
    // Not the one that was looked at; what is kept is always what was opened, whatever its name is afterwards.
    if (!isSame(status, looked)) {
      untouched << QString("%1 (während der Durchsicht ausgetauscht)").arg(QDir::toNativeSeparators(place));
      continue;
    }
    if (S_ISREG(status.st_mode) && status.st_nlink > 1) {
      untouched << QString("%1 (hat einen zweiten Namen, eine harte Verknüpfung)").arg(QDir::toNativeSeparators(place));
      continue;
    }
    keep(handle, status, place);
    if (S_ISDIR(status.st_mode)) keepBelow(handle, place, untouched);
  }
}

}  // namespace
#endif

QStringList keepForTheShop(const QString& root) {
  QStringList untouched;
#ifndef Q_OS_WIN
  // The root is the administrator's to place, and followed as it stands.
  const int handle = open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return untouched;
  const auto closeHandle = qScopeGuard([&] { close(handle); });
  struct stat status {};
  if (fstat(handle, &status) != 0) return untouched;
  keep(handle, status, root);
  keepBelow(handle, root, untouched);
#else
  Q_UNUSED(root);
#endif
  return untouched;
}

#ifndef Q_OS_WIN
RightsOfFolder::RightsOfFolder(const QString& folder) {
  if (geteuid() != 0) return;
  struct stat status {};
  if (stat(QFile::encodeName(folder).constData(), &status) != 0)
    throw Error(QString("Der Ordner %1 ist nicht vorhanden.").arg(QDir::toNativeSeparators(folder)));
  // The account of nobody ("nobody"), which owns no file of its own.
  constexpr uid_t noAccount = 65534;
  groups_.resize(std::max(getgroups(0, nullptr), 0));
  getgroups(int(groups_.size()), reinterpret_cast<gid_t*>(groups_.data()));
  group_ = getegid();
  const gid_t shop = status.st_gid;
  if (setgroups(1, &shop) != 0 || setegid(shop) != 0 || seteuid(noAccount) != 0) {
    const int failure = errno;
    seteuid(0), setegid(group_), setgroups(groups_.size(), reinterpret_cast<const gid_t*>(groups_.data()));
    throw Error(QString("Die Rechte der Gruppe von %1 lassen sich nicht annehmen (%2).")
                    .arg(QDir::toNativeSeparators(folder), GetSystemErrorMsg(failure)));
  }
  given_ = true;
}

RightsOfFolder::~RightsOfFolder() {
  if (!given_) return;
  // Only the administrator's own process gives rights back, and it may always take its own.
  if (seteuid(0) != 0 || setegid(group_) != 0 ||
      setgroups(groups_.size(), reinterpret_cast<const gid_t*>(groups_.data())) != 0)
    std::abort();
}
#else
RightsOfFolder::RightsOfFolder(const QString&) {}
RightsOfFolder::~RightsOfFolder() = default;
#endif

void writeRegistryNumbers(const QString& key, const QList<std::pair<QString, int>>& values) {
  if (QOperatingSystemVersion::currentType() != QOperatingSystemVersion::Windows) {
    throw Refusal("Diese Einstellung gibt es nur unter Windows: Dieses System hat keine Registrierung.");
  }
  QSettings registry("HKEY_LOCAL_MACHINE\\" + key, QSettings::NativeFormat);
  for (const auto& [name, value] : values) registry.setValue(name, value);
  registry.sync();
  if (registry.status() != QSettings::NoError) {
    throw Refusal("Die Registrierung konnte nicht geändert werden. Bitte das Programm als Administrator starten!");
  }
}
