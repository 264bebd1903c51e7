/*
 * Keeps PostgreSQL logins in the main ini file, in one section per identifier, with a copy of the
 * login in use in the section "PostgreSQL". Activating writes the identifier's own section first
 * and then the one in use. When the program works on a container, that second write is handed to
 * setAsideContainer as a callback. Both ways of switching end by reading oSettings from the ini
 * again.
 */
#include "launcher/settings/rules/server_logins.h"

#include "core/ini_file.h"
#include "core/paths.h"
#include "core/secrets.h"
#include "core/settings.h"
#include "data/installation/open_shop.h"
#include "data/installation/set_aside_container.h"

namespace launcher {
namespace {

QString sectionOf(const QString& identifier) { return "PostgreSQL " + identifier; }

IniEntries entriesOf(const ServerLogin& login) {
  // The password goes in sealed, and storedServerLogin unseals it. The root certificate is not
  // written, as it comes from serverRootCertificate().
  return {{"pgServer", login.host},
          {"pgPort", QString::number(login.port)},
          {"pgProvider", login.provider},
          {"pgZeltoDatabase", login.database},
          {"pgUserName", login.user},
          {"pgPassword", seal(login.password)},
          {"pgServerCheck", serverCheckName(login.check)}};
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
  // A port that was never stored is read as 5432; an entry that is no number gives 0.
  return {.host = value("pgServer"),
          .port = value("pgPort", "5432").toInt(),
          .database = value("pgZeltoDatabase"),
          .user = value("pgUserName"),
          .password = unsealed(value("pgPassword"), mainIni(), sectionOf(identifier), "pgPassword"),
          .provider = value("pgProvider"),
          // A login stored before the check was asked for is shown with the safe one.
          .check = serverCheckNamed(value("pgServerCheck")).value_or(ServerCheck::Certificate),
          .rootCertificate = serverRootCertificate()};
}

void activateServerLogin(const QString& identifier, const ServerLogin& login) {
  mainIni().write(sectionOf(identifier), entriesOf(login));
  const auto switchSettings = [&] {
    // In one write: half a login would keep every workstation from starting.
    mainIni().write("PostgreSQL",
                    entriesOf(login) + IniEntries{{"ServerIdentifyer", identifier}, {"UsePostGreSql", "1"}});
  };
  if (Database::current().isServer()) {
    switchSettings();
  } else {
    setAsideContainer(Database::current(), login, switchSettings);
  }
  oSettings.ReadFromIni();
}

void deactivateServer() {
  const auto container = Database::openContainer(folders().gcDatabase, Create::No, shopDatabaseOptions());
  takeBackContainer(*container, [] {
    // Host, user and password are not among these entries, and the sections of the identifiers are
    // not touched.
    mainIni().write("PostgreSQL", IniEntries{{"ServerIdentifyer", ""}, {"UsePostGreSql", "0"}});
  });
  oSettings.ReadFromIni();
}

}  // namespace launcher
