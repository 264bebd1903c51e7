#include "platform/system.h"

#include <cerrno>

#include <QDirIterator>
#include <QOperatingSystemVersion>
#include <QSettings>
#include <QUuid>
#include <system_error>

#include "core/error.h"

#ifdef Q_OS_WIN
#include <shlobj.h>
#else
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

void keepForTheShop(const QString& root) {
#ifndef Q_OS_WIN
  const auto keep = [](const QString& path) {
    struct stat status {};
    const QByteArray name = QFile::encodeName(path);
    if (lstat(name.constData(), &status) != 0 || S_ISLNK(status.st_mode)) return;
    const mode_t mode = (status.st_mode & 07777 & ~S_IRWXO) | (S_ISDIR(status.st_mode) ? S_ISGID : 0);
    if (mode == (status.st_mode & 07777) || chmod(name.constData(), mode) == 0) return;
    const int failure = errno;
    // Only a write-protected disk, or a file guarded against every change, refuses its owner.
    if (failure == EROFS || (failure == EPERM && (status.st_uid == geteuid() || geteuid() == 0)))
      throw Error(QString("Die Installation ist schreibgeschützt: %1 kann nicht geändert werden (%2). Bitte heben Sie "
                          "den Schreibschutz auf und rufen Sie yolinstall dann erneut auf.")
                      .arg(QDir::toNativeSeparators(path), GetSystemErrorMsg(failure)));
    throw Error(QString("Die Rechte von %1 lassen sich nicht einschränken (%2). Bitte rufen Sie yolinstall als "
                        "Besitzer der Installation oder als Administrator auf.")
                    .arg(QDir::toNativeSeparators(path), GetSystemErrorMsg(failure)));
  };
  keep(root);
  QDirIterator entries(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
  while (entries.hasNext()) keep(entries.next());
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
