#include "platform/system.h"

#include <cerrno>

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

/// Keeps every entry of the opened folder for the shop, each opened within it by its handle: a link, put there
/// before or at any moment, is never followed, nor is anything but a file or a folder opened.
void keepBelow(int folder, const QString& path) {
  DIR* entries = fdopendir(dup(folder));
  if (!entries) return;
  const auto closeEntries = qScopeGuard([&] { closedir(entries); });
  while (const dirent* entry = readdir(entries)) {
    const QByteArray name(entry->d_name);
    if (name == "." || name == "..") continue;
    const QString place = path + '/' + QFile::decodeName(name);
    struct stat status {};
    if (fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISDIR(status.st_mode) && !S_ISREG(status.st_mode)) continue;
    const int handle =
        openat(folder, name.constData(),
               O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (S_ISDIR(status.st_mode) ? O_DIRECTORY : 0));
    if (handle < 0) continue;
    const auto closeHandle = qScopeGuard([&] { close(handle); });
    // What was opened is what is kept, whatever stood there when it was looked at.
    if (fstat(handle, &status) != 0 || (!S_ISDIR(status.st_mode) && !S_ISREG(status.st_mode))) continue;
    keep(handle, status, place);
    if (S_ISDIR(status.st_mode)) keepBelow(handle, place);
  }
}

}  // namespace
#endif

void keepForTheShop(const QString& root) {
#ifndef Q_OS_WIN
  // The root is the administrator's to place, and followed as it stands.
  const int handle = open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  const auto closeHandle = qScopeGuard([&] { close(handle); });
  struct stat status {};
  if (fstat(handle, &status) != 0) return;
  keep(handle, status, root);
  keepBelow(handle, root);
#else
  Q_UNUSED(root);
#endif
}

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
