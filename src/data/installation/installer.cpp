#include "data/installation/installer.h"

#include "core/files.h"
#include "core/paths.h"
#include "core/secrets.h"
#include "core/settings.h"
#include "data/installation/delivered_files.h"
#include "data/installation/delivered_rows.h"
#include "data/installation/new_branch.h"
#include "data/installation/open_shop.h"
#include "data/installation/set_aside_container.h"
#include "data/tables/frame/delivered.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/frame/terminal.h"
#include "data/tables/money/lastid32.h"
#include "platform/system.h"

namespace {

void requireFolder(const QString& folder) {
  if (!QFileInfo(folder).isDir()) throw Error(QString("Das Verzeichnis %1 ist nicht vorhanden.").arg(folder));
}

bool isRealShop(const Session& session) {
  return session.rows<Delivered>().exists() && !session.rows<Delivered>(Delivered::sample == true).exists();
}

/// A shop that is already running keeps the numbering it has.
void restartVoucherNumbersYearly(Database& database) {
  auto counters = std::make_shared<TableDef>(*tableOf<Lastid32>());
  counters->addField({"newid_year", FieldType::Logical});
  database.createTable(counters);
}

}  // namespace

Installer::Installer(const QString& root) : root_(QDir(root).absolutePath()) { closeShop(); }

Installer::~Installer() { closeShop(); }

QString Installer::programFolder(const QString& root) { return resolveFolder("program", root); }

void Installer::loadSettings() const {
  requireFolder(programFolder(root_));
  findInstallation(programFolder(root_));
  oSettings.load();
}

void Installer::install(const QString& delivery, const QString& sample, Create create) {
  requireFolder(delivery + "/program");
  if (!sample.isEmpty()) requireFolder(sample);

  // Whatever is made below the root is the shop's group's, and what is there already is kept from other accounts.
  makeFolder(root_);
  keepForTheShop(root_);
  // The key comes first: the delivered secrets are sealed with it.
  folders().gcCurDir = programFolder(root_);
  makeInstallationKey();
  addDeliveredFiles(delivery + "/program", programFolder(root_));
  loadSettings();
  if (create == Create::Yes) makeFolder(folders().gcDatabasePath);

  // A shop that has a container comes to a server by copying, never as a new and empty one.
  const bool wouldHideContainer = oSettings.UsePostGreSql && QFileInfo::exists(folders().gcDatabase);
  const auto database = openShopDatabase(wouldHideContainer ? Create::No : create);
  Session session(*database);
  Transaction transaction{session};
  if (!sample.isEmpty() && isRealShop(session)) {
    throw Refusal("Hier ist bereits ein Geschäft installiert. Das Mustergeschäft braucht ein eigenes Verzeichnis.");
  }
  if (!session.rows<Delivered>().exists()) restartVoucherNumbersYearly(*database);
  addDeliveredRows(session, QDir(delivery).absolutePath(), Origin::Delivery);
  if (!sample.isEmpty()) addDeliveredRows(session, QDir(sample).absolutePath(), Origin::SampleShop);
  for (const qint64 branch : session.rows<Filialen>().distinct(Filialen::fil_nr)) prepareBranch(session, branch);
  transaction.commit();
  if (!sample.isEmpty()) addDeliveredFiles(sample + "/files", root_);
}

void Installer::addWorkstation(const QString& delivery, const QString& name) {
  if (name != safeFileName(name) || name.size() > Terminal::clientname.width) {
    throw Refusal(QString("\"%1\" ist als Name eines Arbeitsplatzes nicht zulässig.").arg(name));
  }
  requireFolder(delivery + "/workstation");
  loadSettings();
  const auto database = openShopDatabase();
  const QString folder = pathWithin(workstationsFolder(), name);
  const bool isNew = !QFileInfo::exists(folder);
  addDeliveredFiles(delivery + "/workstation", folder);
  enterWorkstation(name);

  Session session(*database);
  Transaction transaction{session};
  transaction.lock(topicOf<Terminal>(), name.trimmed().toUpper());
  if (!session.rows<Terminal>(Terminal::clientname.is(name)).exists()) {
    if (isNew && !session.rows<Terminal>().exists()) oSettings.store(&Settings::PcKassaStatus, "ON");
    session.insert(Row<Terminal>{Terminal::clientname.to(name), Terminal::nickname.to(name),
                                 Terminal::pckassa.to(oSettingSeek(&Settings::PcKassaStatus))});
  }
  transaction.commit();
}

void Installer::setMasterPassword(const QString& password) {
  loadSettings();
  oSettings.store(&Settings::MasterPassword, password);
}

CountryDefaults Installer::countryNamed(const QString& code) {
  const auto defaults = countryDefaults(countryOf(code));
  if (!defaults) throw Refusal(QString("Das Land \"%1\" gibt es nicht. Möglich sind A, D, C und I.").arg(code));
  return *defaults;
}

void Installer::setCountry(const QString& code) {
  const CountryDefaults defaults = countryNamed(code);
  loadSettings();
  oSettings.store(&Settings::CountryCode, code.trimmed().toUpper());
  oSettings.store(&Settings::Mwst2, defaults.normalRate);
  oSettings.store(&Settings::mwst1, defaults.reducedRate);
  oSettings.store(&Settings::LandVorwahl, defaults.diallingCodes);
}

QString Installer::moveToServer(ServerLogin login, const std::function<QString()>& askPassword) {
  loadSettings();
  if (oSettings.UsePostGreSql) {
    throw Refusal(QString("Die Daten liegen bereits auf dem Server %1.").arg(serverName(serverLoginOfSettings())));
  }
  const auto container = openShopDatabase();
  if (askPassword) login.password = askPassword();
  // The tables come with the copy, so that a copy that fails leaves nothing that would open as an empty shop.
  DatabaseOptions withoutTables = shopDatabaseOptions();
  withoutTables.tables.emplace();
  container->copyTo(*Database::openServer(login, Create::Yes, withoutTables));

  setAsideContainer(*container, login, [&] {
    oSettings.store(&Settings::pgServer, login.host);
    oSettings.store(&Settings::pgPort, QString::number(login.port));
    oSettings.store(&Settings::pgZeltoDatabase, login.database);
    oSettings.store(&Settings::pgUserName, login.user);
    oSettings.store(&Settings::pgPassword, login.password);
    oSettings.store(&Settings::pgProvider, login.provider);
    oSettings.store(&Settings::UsePostGreSql, true);
  });
  return QString(
             "Das Geschäft liegt jetzt auf dem Server %1; die Arbeitsplätze verbinden sich beim nächsten Start "
             "dorthin. Die Datei %2 bleibt als Stand vor dem Umzug liegen und wird nicht mehr geöffnet.")
      .arg(serverName(login), QDir::toNativeSeparators(folders().gcDatabase));
}
