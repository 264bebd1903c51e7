#include "launcher/settings/rules/server_logins.h"

#include "core/ini_file.h"
#include "core/secrets.h"
#include "core/settings.h"

namespace launcher {
namespace {

QString sectionOf(const QString& identifier) { return "PostgreSQL " + identifier; }

IniEntries entriesOf(const ServerLogin& login) {
  return {{"pgServer", login.host},       {"pgPort", QString::number(login.port)},
          {"pgProvider", login.provider}, {"pgZeltoDatabase", login.database},
          {"pgUserName", login.user},     {"pgPassword", seal(login.password)}};
}

}  // namespace

const QStringList& serverIdentifiers() {
  static const QStringList identifiers{"SV1", "SV2", "SV3", "SV4"};
  return identifiers;
}

ServerLogin storedServerLogin(const QString& identifier) {
  const IniText ini = mainIni().read();
  const auto value = [&](const char* key, const char* fallback = "") {
    return ini.value(sectionOf(identifier), key, fallback);
  };
  return {.host = value("pgServer"),
          .port = value("pgPort", "5432").toInt(),
          .database = value("pgZeltoDatabase"),
          .user = value("pgUserName"),
          .password = unseal(value("pgPassword")).value_or(QString()),
          .provider = value("pgProvider")};
}

void storeServerLogin(const QString& identifier, const ServerLogin& login) {
  mainIni().write(sectionOf(identifier), entriesOf(login));
}

bool activateServerLogin() {
  if (!serverIdentifiers().contains(oSettings.ServerIdentifyer)) return false;
  const ServerLogin login = storedServerLogin(oSettings.ServerIdentifyer);
  if (login.user.isEmpty()) return false;
  // In one write: half a login would keep every workstation from starting.
  mainIni().write("PostgreSQL", entriesOf(login));
  for (QString Settings::*member : {&Settings::pgServer, &Settings::pgPort, &Settings::pgProvider,
                                    &Settings::pgZeltoDatabase, &Settings::pgUserName, &Settings::pgPassword}) {
    oSettingSeek(member);
  }
  return true;
}

}  // namespace launcher
