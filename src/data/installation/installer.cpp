#include "data/installation/installer.h"

#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/secrets.h"
#include "core/settings.h"
#include "core/start_files.h"
#include "data/installation/delivered_files.h"
#include "data/installation/delivered_rows.h"
#include "data/installation/new_branch.h"
#include "data/installation/open_shop.h"
#include "data/installation/set_aside_container.h"
#include "data/procedures/workstations.h"
#include "data/tables/frame/delivered.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/frame/terminal.h"
#include "data/tables/money/lastid32.h"
#include "platform/system.h"

namespace {

void requireFolder(const QString& folder) {
  if (!QFileInfo(folder).isDir()) throw Error(QString("Das Verzeichnis %1 ist nicht vorhanden.").arg(folder));
}

/// Whether an installation has begun here: then its start files must be sound, and none is delivered anew.
bool hasBegun(const QString& programFolder) {
  return QFileInfo::exists(workstationsFolder(programFolder)) ||
         std::ranges::any_of(std::array{INISTART, INIFILE}, [&](const char* name) {
           const QFileInfo file(pathWithin(programFolder, name));
           return file.exists() || file.isSymLink();
         });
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
  // What is stored here goes into the shop's main file, which is read as strictly as the start reads it.
  readStartFile(SettingsFile::Main);
  requireInstallationKey();
  oSettings.load();
}

void Installer::install(const QString& delivery, const QString& sample, Create create) {
  requireFolder(delivery + "/program");
  if (!sample.isEmpty()) requireFolder(sample);

  // Whatever is made below the root is the shop's group's, and what is there already is kept from other accounts.
  makeFolder(root_);
  keepForTheShop(root_);
  // The key comes first: the delivered secrets are sealed with it. Only a new shop gets one: an existing shop's
  // secrets are sealed with its own, which a new key would lose.
  folders().gcCurDir = programFolder(root_);
  const bool isNew = create == Create::Yes && !hasBegun(programFolder(root_));
  isNew ? makeInstallationKey() : requireInstallationKey();
  addDeliveredFiles(delivery + "/program", programFolder(root_), isNew ? Recipient::New : Recipient::Existing);
  loadSettings();
  if (create == Create::Yes) makeFolder(folders().gcDatabasePath);

  // A shop that has a container comes to a server by copying, never as a new and empty one.
  const bool wouldHideContainer = oSettings.UsePostGreSql && QFileInfo::exists(folders().gcDatabase);
  const auto database = openShopDatabase(wouldHideContainer ? Create::No : create);
  Session session(*database);
  if (!sample.isEmpty() && isRealShop(session)) {
    throw Refusal("Hier ist bereits ein Geschäft installiert. Das Mustergeschäft braucht ein eigenes Verzeichnis.");
  }
  updateWorkstations(session, delivery);
  Transaction transaction{session};
  if (!session.rows<Delivered>().exists()) restartVoucherNumbersYearly(*database);
  addDeliveredRows(session, QDir(delivery).absolutePath(), Origin::Delivery);
  if (!sample.isEmpty()) addDeliveredRows(session, QDir(sample).absolutePath(), Origin::SampleShop);
  for (const qint64 branch : session.rows<Filialen>().distinct(Filialen::fil_nr)) prepareBranch(session, branch);
  transaction.commit();
  if (sample.isEmpty()) return;
  // The sample's workstations are set up as any other, and get their devices on top.
  for (const QString& name : QDir(sample + "/files/CLIENTSMARLO").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    addWorkstation(delivery, name);
  addDeliveredFiles(sample + "/files", root_, Recipient::Sample);
}

void Installer::updateWorkstations(const Session& session, const QString& delivery) const {
  for (const QString& name : session.rows<Terminal>().distinct(Terminal::clientname)) {
    const QString folder = pathWithin(workstationsFolder(), safeFileName(name));
    // A workstation of another installation on the same server has its folder there.
    if (QFileInfo(folder).isDir()) addDeliveredFiles(delivery + "/workstation", folder, Recipient::Existing);
  }
}

void Installer::addWorkstation(const QString& delivery, const QString& name) {
  if (name != safeFileName(name) || name.size() > Terminal::clientname.width) {
    throw Refusal(QString("\"%1\" ist als Name eines Arbeitsplatzes nicht zulässig.").arg(name));
  }
  requireFolder(delivery + "/workstation");
  loadSettings();
  const auto database = openShopDatabase();
  Session session(*database);
  const auto isKnown = [&] { return session.rows<Terminal>(Terminal::clientname.is(name)).exists(); };
  // Only a workstation that the shop does not know yet gets a new file: a known one keeps its own, which must be
  // sound, since it says whether and as which register the workstation books.
  addDeliveredFiles(delivery + "/workstation", pathWithin(workstationsFolder(), name),
                    isKnown() ? Recipient::Existing : Recipient::New);
  enterWorkstation(name);

  Transaction transaction{session};
  transaction.lock(topicOf<Terminal>(), name.trimmed().toUpper());
  if (!isKnown()) {
    // The shop's first workstation is its first cash register.
    if (!session.rows<Terminal>().exists()) makeCashRegister(session);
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
