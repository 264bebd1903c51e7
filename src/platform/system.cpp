#include "platform/system.h"

#include <QOperatingSystemVersion>
#include <QSettings>
#include <QUuid>
#include <system_error>

#include "core/error.h"

#ifdef Q_OS_WIN
#include <shlobj.h>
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
