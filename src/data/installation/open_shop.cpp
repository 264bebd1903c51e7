#include "data/installation/open_shop.h"

#include <QCryptographicHash>
#include <QStandardPaths>

#include "core/colours.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/installation/set_aside_container.h"
#include "data/outbox/outbox.h"
#include "data/procedures/branches.h"

namespace {

/// A shop opened on data that cannot be written would fail on every save, each time with a message of its own.
void requireWritableData() {
  const QString container = folders().gcDatabase;
  const auto refuse = [](const QString& what) {
    throw Error(what +
                " ist schreibgeschützt, oder es fehlen die Rechte, dort zu schreiben. Da nichts gespeichert "
                "werden könnte, wird das Programm beendet.");
  };
  // A file made and removed again tells, where the folder's modes would not: a share or a disk mounted read-only. A
  // missing folder is told where the database is opened.
  const std::optional<Folder::Entry> data = chosenFile(container);
  if (!data) return;
  if (!data->folder.canMakeFile()) refuse("Der Datenordner " + QDir::toNativeSeparators(folders().gcDatabasePath));
  if (!oSettings.UsePostGreSql && !data->folder.isFree(data->name))
    refuse("Die Datenbank " + QDir::toNativeSeparators(container));
}

/// Where the workstation keeps what is in doubt when its own folder cannot be written (full, or write-protected): in
/// the user's own data, mostly on another disk, under a name for each workstation's folder; none where the user has no
/// such place.
QStringList outcomesElsewhere() {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (data.isEmpty()) return {};
  const QString folder = folders().gcLocalIniDir;
  const QString key = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
  return {data + "/yolzelto/unknown_outcomes/" + safeFileName(folders().workstation) + '-' + key + ".txt"};
}

}  // namespace

QStringList openShop(const QString& startFolder, const QString& workstation) {
  closeShop();
  const QStringList notices = SetPath(startFolder, workstation);
  checkSettingsFiles();
  oSettings.load();
  requireWritableData();
  oSettings.retourfiliale = oSettings.ShopNumber;  // supplier returns start on the own branch
  setcolor();
  Database::setCurrent(openShopDatabase());
  // What an earlier run left in doubt is settled before any window opens (`takeOutcomes` tells it).
  Database::current().keepOutcomesIn(QStringList{workstationPath("unknown_outcomes.txt")} + outcomesElsewhere());
  loadBranchSettings(Session());
  // What an older version still owed goes into the outbox before anything reads what is owed.
  Session session;
  outbox::carryOverOlderJobs(session);
  return notices;
}

void closeShop() {
  Database::setCurrent(nullptr);
  folders() = {};
  oSettings = {};
  shopColours() = {};
  weekRule() = {};
  setDecimalSeparator(',');
}

namespace {

/// The delivered file has the switch off, which is right for a shop that has never been on a server.
void requireServerSwitch() {
  const IniText main = mainIni().read();
  const QString server = main.value("PostgreSQL", "pgServer");
  if (!main.value("PostgreSQL", "UsePostGreSql").isEmpty() || server.isEmpty()) return;
  throw Error(QString("In der Datei %1 fehlt unter [PostgreSQL] der Eintrag UsePostGreSql, doch dort ist der Server %2 "
                      "eingetragen. Bitte tragen Sie UsePostGreSql=1 ein, wenn die Daten auf dem Server liegen, sonst "
                      "UsePostGreSql=0. Das Programm wird beendet.")
                  .arg(QDir::toNativeSeparators(mainIni().path()), server));
}

}  // namespace

std::unique_ptr<Database> openShopDatabase(Create create) {
  requireServerSwitch();
  if (oSettings.UsePostGreSql) {
    refuseContainerBeside(serverLoginOfSettings());
    return Database::openServer(serverLoginOfSettings(), create, shopDatabaseOptions());
  }
  auto container = Database::openContainer(folders().gcDatabase, create, shopDatabaseOptions());
  refuseSetAside(*container);
  return container;
}

namespace {

constexpr std::array<std::pair<ServerCheck, const char*>, 3> serverChecks{
    {{ServerCheck::Certificate, "certificate"}, {ServerCheck::ChannelBinding, "binding"}, {ServerCheck::None, "none"}}};

}  // namespace

QString serverCheckName(ServerCheck check) {
  return std::ranges::find(serverChecks, check, &std::pair<ServerCheck, const char*>::first)->second;
}

std::optional<ServerCheck> serverCheckNamed(const QString& name) {
  for (const auto& [check, text] : serverChecks) {
    if (name.trimmed().compare(text, Qt::CaseInsensitive) == 0) return check;
  }
  return std::nullopt;
}

QString serverRootCertificate() { return programPath(serverRootName); }

ServerLogin serverLoginOfSettings() {
  const std::optional<ServerCheck> check = serverCheckNamed(oSettings.pgServerCheck);
  if (!check) {
    throw Error(QString("In der Datei %1 steht unter [PostgreSQL] pgServerCheck=%2, doch der Server wird nur mit "
                        "certificate, binding oder none geprüft. Das Programm wird beendet.")
                    .arg(QDir::toNativeSeparators(mainIni().path()), oSettings.pgServerCheck));
  }
  ServerLogin login{.host = oSettings.pgServer,
                    .database = oSettings.pgZeltoDatabase,
                    .user = oSettings.pgUserName,
                    .password = oSettings.pgPassword,
                    .provider = oSettings.pgProvider,
                    .check = *check,
                    .rootCertificate = serverRootCertificate()};
  if (const int port = oSettings.pgPort.toInt(); port > 0) login.port = port;
  return login;
}

DatabaseOptions shopDatabaseOptions() { return {.Auf2Name = folders().gcAuftrag, .Cauf2Name = folders().gcCauftrag}; }
