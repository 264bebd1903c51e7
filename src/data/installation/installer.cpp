#include "data/installation/installer.h"

#include "data/engine/schema.h"

#include <set>

#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/secrets.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/start_files.h"
#include "core/start_folders.h"
#include "core/text.h"
#include "data/database_words.h"
#include "data/engine/schema.h"
#include "data/installation/chain_versions.h"
#include "data/installation/delivered_files.h"
#include "data/installation/delivered_rows.h"
#include "data/installation/installation_paths.h"
#include "data/installation/new_branch.h"
#include "data/installation/open_shop.h"
#include "data/installation/set_aside_container.h"
#include "data/procedures/branches.h"
#include "data/procedures/workstations.h"
#include "data/tables/frame/delivered.h"
#include "data/tables/frame/employ.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/frame/installations.h"
#include "data/tables/frame/pwsource.h"
#include "data/tables/frame/terminal.h"
#include "data/tables/money/lastid32.h"
#include "platform/system.h"

using namespace installation;

namespace {

/// The installation's folder at the path, which takes names as stored; none where it is missing, since a look makes
/// nothing.
std::optional<Folder> folderIfThere(const QString& path) {
  if (!chosenFolder(path)) return std::nullopt;
  return installationFolder(path);
}

/// Whether anything stands at the name in the folder of the path, a link among them; nothing where that folder is
/// missing.
bool hasAnythingIn(const QString& folder, const QString& name) {
  const std::optional<Folder> opened = folderIfThere(folder);
  return opened && opened->has(name);
}

/// Whether an installation has begun here: then its start files must be sound, and none is delivered anew.
bool hasBegun(const QString& programFolder) {
  const QString workstations = QDir::cleanPath(workstationsFolder(programFolder));
  return hasAnythingIn(folderPathOf(workstations), lastNameOf(workstations)) ||
         std::ranges::any_of(std::array{INISTART, INIFILE},
                             [&](const char* name) { return hasAnythingIn(programFolder, name); });
}

bool isRealShop(const Session& session) {
  return session.rows<Delivered>().exists() && !session.rows<Delivered>(Delivered::sample == true).exists();
}

/// Whether a workstation other than `name` that the shop knows has its folder in this installation.
bool hasOtherWorkstation(const Session& session, const QString& name) {
  return std::ranges::any_of(session.rows<Terminal>().distinct(Terminal::clientname), [&](const QString& known) {
    return !sameText(known.trimmed(), name.trimmed()) && workstationFolderOf(known).has_value();
  });
}

void refuseWorkstationName(const QString& name) {
  if (name != safeFileName(name) || name.size() > Terminal::clientname.width) {
    throw Refusal(QString("\"%1\" ist als Name eines Arbeitsplatzes nicht zulässig.").arg(name));
  }
}

/// Every file below `source` that `target` lacks.
void copyFolder(const Folder& source, const Folder& target) {
  for (const QString& name : filesBelow(source))
    if (!target.has(name)) target.write(name, source.read(name));
}

/// Records `root` as the installation of `branch` in the transaction, which holds the branch's record to its end, so
/// that of two installers of one branch the second sees what the first recorded. A recorded folder that holds no
/// program folder any more is taken over. Answers the folder of another installation of the branch that is still
/// there; then nothing is recorded.
std::optional<QString> recordInstallation(Session& session, const Transaction& transaction, int branch,
                                          const QString& root) {
  transaction.lock(topicOf<Installations>(), branch);
  const auto recorded = session.find<Installations>(Installations::fil_nr == branch);
  if (!recorded) {
    session.insert(Row<Installations>{Installations::fil_nr.to(branch), Installations::folder.to(root)});
    return std::nullopt;
  }
  const QString folder = (*recorded)[Installations::folder];
  if (samePath(folder, root)) return std::nullopt;
  if (isFolder(Installer::programFolder(folder))) return folder;
  session.rows<Installations>(Installations::fil_nr == branch).update({Installations::folder.to(root)});
  return std::nullopt;
}

/// The rights that a delivery split off an older one: the new right's key, the older one's.
constexpr std::pair<const char*, const char*> splitRights[] = {{"newbuch", "editbuch"}};

/// Of the split rights, those that the shop lacks while it has the older one: an update brings them.
std::vector<std::pair<QString, QString>> rightsToSplit(const Session& session) {
  std::vector<std::pair<QString, QString>> missing;
  for (const auto& [right, older] : splitRights) {
    if (!session.find<Pwsource>(Pwsource::pwkurz.is(right)) && session.find<Pwsource>(Pwsource::pwkurz.is(older)))
      missing.emplace_back(right, older);
  }
  return missing;
}

/// A right split off an older one is asked where the older was asked and held by whoever held it, so that an update
/// takes nobody's work away and lets nobody do what the older right guarded.
void splitOff(Session& session, const std::vector<std::pair<QString, QString>>& rights) {
  for (const auto& [right, older] : rights) {
    const auto added = session.find<Pwsource>(Pwsource::pwkurz.is(right));
    const auto was = session.find<Pwsource>(Pwsource::pwkurz.is(older));
    if (!added || !was) continue;
    session.update(Row<Pwsource>(*added).set(Pwsource::pwfrage, (*was)[Pwsource::pwfrage]));
    const qsizetype from = was->recno() - 1, to = added->recno() - 1;
    for (Row<Employ> employee : session.rows<Employ>().all()) {
      QString code = employee[Employ::em_pwcode];
      if (code.mid(from, 1) != "1" || to >= Employ::em_pwcode.width) continue;
      code = code.leftJustified(to + 1, '0').replace(to, 1, '1');
      session.update(employee.set(Employ::em_pwcode, code));
    }
  }
}

/// A shop that is already running keeps the numbering it has.
void restartVoucherNumbersYearly(Database& database) {
  auto counters = std::make_shared<TableDef>(*tableOf<Lastid32>());
  counters->addField({"newid_year", FieldType::Logical});
  database.createTable(counters);
}

}  // namespace

Installer::Installer(const QString& root) : root_(absolutePathOf(root)) { closeShop(); }

Installer::~Installer() { closeShop(); }

QString Installer::programFolder(const QString& root) { return resolveFolder("program", root); }

void Installer::loadSettings() const {
  requireFolder(programFolder(root_));
  findInstallation(programFolder(root_));
  // Any member of the shop's group may write the start file: a program folder that it names elsewhere, such as
  // another shop's, would have the administrator write that one.
  if (!liesBelow(folders().gcCurDir, {root_})) {
    throw Refusal(QString("Der Programmordner %1, den CurdirPath in %2 nennt, liegt nicht in der Installation %3. "
                          "yolinstall ändert nur die Installation, die ihm genannt wird: Leeren Sie den Eintrag "
                          "oder nennen Sie einen Ordner darin, und rufen Sie den Befehl dann noch einmal auf.")
                      .arg(QDir::toNativeSeparators(folders().gcCurDir),
                           QDir::toNativeSeparators(pathWithin(folders().startFolder, INISTART)),
                           QDir::toNativeSeparators(root_)));
  }
  // What is stored here goes into the shop's main file, which is read as strictly as the start reads it.
  readStartFile(SettingsFile::Main);
  requireInstallationKey();
  oSettings.load();
}

namespace {

/// A shop on a server whose certificate this version checks is refused before anything changes, while the root that
/// is to vouch for it is missing: no workstation could open it afterwards.
void requireServerRootForUpdate(const QString& programFolder) {
  const std::optional<Folder> program = folderIfThere(programFolder);
  if (!program) return;
  const IniFile main(*program, INIFILE);
  if (!main.exists() || main.value("PostgreSQL", "UsePostGreSql").trimmed() != "1") return;
  const QString check = main.value("PostgreSQL", "pgServerCheck",
                                   deliveredStartFile(SettingsFile::Main).value("PostgreSQL", "pgServerCheck"));
  const QString root = pathWithin(programFolder, serverRootName);
  if (serverCheckNamed(check) != ServerCheck::Certificate || program->hasFile(serverRootName)) return;
  throw Refusal(
      QString(
          "Die Daten des Geschäfts liegen auf dem Server %1. Diese Version gibt das Kennwort nur einem Server, der "
          "sich ausweist: Unter [PostgreSQL] in %2 gilt pgServerCheck=certificate (wo der Eintrag fehlt, als "
          "Vorgabe), doch das Stammzertifikat %3 fehlt. Das Geschäft ist unverändert. Legen Sie die Datei des "
          "Zertifikats, das das Zertifikat des Servers unterschrieben hat (im PEM-Format), unter diesem Namen ab und "
          "rufen Sie update dann noch einmal auf. Stattdessen lässt sich dort eintragen: pgServerCheck=binding, wenn "
          "der Server das Kennwort an die Verbindung bindet (scram-sha-256 mit Kanalbindung). Dann lässt sich die "
          "Anmeldung nicht gegen den echten Server verwenden, doch ein falscher Server mit eigenem Zertifikat erhält "
          "einen Nachweis, an dem er geratene Kennwörter prüfen kann. Oder pgServerCheck=none: Der Server wird nicht "
          "geprüft, und wer an seiner Stelle antwortet, erhält das Kennwort.")
          .arg(main.value("PostgreSQL", "pgServer"), QDir::toNativeSeparators(main.path()),
               QDir::toNativeSeparators(root)));
}

}  // namespace

QString Installer::install(const QString& delivery, const QString& sample, Create create) {
  const Delivery delivered(delivery);
  const Folder deliveryFolder = delivered.with({"program"});
  const std::optional<Folder> sampleShop = sample.isEmpty() ? std::nullopt : std::optional(requireFolder(sample));
  const bool hadBegun = hasBegun(programFolder(root_));

  // Whatever is made below the root is the shop's group's, and what is there already is kept from other accounts.
  chosenFolder(root_, true);
  untouched_ = keepForTheShop(root_);
  folders().gcCurDir = programFolder(root_);
  if (hadBegun) requireServerRootForUpdate(programFolder(root_));
  // The key comes first: the delivered secrets are sealed with it. Only a new shop gets one: an existing shop's
  // secrets are sealed with its own, which a new key would lose.
  const bool isNew = create == Create::Yes && !hasBegun(programFolder(root_));
  isNew ? makeInstallationKey() : requireInstallationKey();
  DeliveredChanges changes =
      addDeliveredFiles(deliveryFolder, "program", ::programFolder(), isNew ? Recipient::New : Recipient::Existing);
  loadSettings();
  // A new shop's data folder is made where it is missing.
  if (create == Create::Yes) dataFolder();

  // A shop that has a container comes to a server by copying, never as a new and empty one.
  const bool wouldHideContainer =
      oSettings.UsePostGreSql && hasAnythingIn(folders().gcDatabasePath, lastNameOf(folders().gcDatabase));
  const auto database = openShopDatabase(wouldHideContainer ? Create::No : create);
  Session session(*database);
  if (!sample.isEmpty() && isRealShop(session)) {
    throw Refusal("Hier ist bereits ein Geschäft installiert. Das Mustergeschäft braucht ein eigenes Verzeichnis.");
  }
  changes.add(updateWorkstations(session, deliveryFolder));
  Transaction transaction{session};
  if (!session.rows<Delivered>().exists()) restartVoucherNumbersYearly(*database);
  const auto split = rightsToSplit(session);
  addDeliveredRows(session, deliveryFolder, Origin::Delivery);
  splitOff(session, split);
  // Where the installation of a branch is recorded already and still there, an update leaves it to `branch` to refuse
  // a second one.
  recordInstallation(session, transaction, oSettings.ShopNumber, root_);
  if (sampleShop) addDeliveredRows(session, *sampleShop, Origin::SampleShop);
  for (const qint64 branch : session.rows<Filialen>().distinct(Filialen::fil_nr)) prepareBranch(session, branch);
  transaction.commit();
  const ChainVersions others = otherInstallationsOfTheChain(session, root_);
  if (const std::optional<Folder> files = sampleShop ? sampleShop->folder("files") : std::nullopt) {
    // The sample's workstations are set up as any other, and get their devices on top.
    if (const std::optional<Folder> workstations = files->folder("CLIENTSMARLO")) {
      for (const QString& name : workstations->folders()) addWorkstation(delivered, name, Recipient::Existing);
    }
    // Into the folders of the same names below the root, each reached from the root with no link followed.
    for (const QString& name : files->folders())
      addDeliveredFiles(*files, name, installationFolder(pathWithin(root_, name)), Recipient::Sample);
  }
  if (!hadBegun) return untouchedReport();
  QStringList conflicts;
  for (const KeyConflict& conflict : database->schema().keyConflicts()) conflicts << wordedKeyConflict(conflict);
  return updateReport(changes, others.older, others.unread, database->schema().replacedIndexes(), conflicts,
                      recordsSharingTheirKey(session));
}

DeliveredChanges Installer::updateWorkstations(const Session& session, const Folder& delivery) const {
  DeliveredChanges changes;
  for (const QString& name : session.rows<Terminal>().distinct(Terminal::clientname)) {
    // A workstation of another installation on the same server has its folder there.
    if (const std::optional<Folder> folder = workstationFolderOf(name))
      changes.add(addDeliveredFiles(delivery, "workstation", *folder, Recipient::Existing));
  }
  return changes;
}

void Installer::addWorkstation(const QString& delivery, const QString& name) {
  addWorkstation(Delivery(delivery), name, Recipient::Existing);
}

void Installer::moveWorkstation(const QString& delivery, const QString& name) {
  loadSettings();
  if (workstationFolderOf(name))
    throw Refusal(QString("Der Arbeitsplatz %1 gehört schon zu dieser Installation.").arg(name));
  // A branch's installation keeps its data in the first one's folder, beside that one's workstations. A workstation
  // with a folder in both would start in either, with a lock of its own in each, as a register of either branch.
  const QString dataRoot = folderPathOf(QDir::cleanPath(folders().gcDatabasePath));
  const QString left = pathWithin(workstationsFolder(programFolder(dataRoot)), safeFileName(name));
  if (!samePath(dataRoot, root_) && isFolder(left)) {
    throw Refusal(QString("Der Arbeitsplatz %1 hat noch seinen Ordner %2 in der Installation %3. Entfernen Sie ihn "
                          "zuerst (den einer Kassa erst nach ihrem Tagesabschluss) und rufen den Befehl dann noch "
                          "einmal auf.")
                      .arg(name, QDir::toNativeSeparators(left), QDir::toNativeSeparators(dataRoot)));
  }
  addWorkstation(Delivery(delivery), name, Recipient::New);
}

void Installer::addWorkstation(const Delivery& delivery, const QString& name, Recipient known) {
  refuseWorkstationName(name);
  const Folder deliveryFolder = delivery.with({"workstation"});
  loadSettings();
  const auto database = openShopDatabase();
  Session session(*database);
  const auto isKnown = [&] { return session.rows<Terminal>(Terminal::clientname.is(name)).exists(); };
  // Only a workstation that the shop does not know yet gets a new file: a known one keeps its own, which must be
  // sound, since it says whether and as which register the workstation books. One that comes to a new installation
  // from another gets a new file there, as `known` says.
  const bool arrives = !isKnown() || known == Recipient::New;
  if (!arrives && !workstationFolderOf(name)) {
    throw Refusal(QString("Der Arbeitsplatz %1 ist dem Geschäft bekannt, hat in %2 aber keinen Ordner: Er gehört zu "
                          "einer anderen Installation des Geschäfts, oder sein Ordner ist verloren. Einen verlorenen "
                          "holen Sie aus der Sicherung zurück. Soll er für die Filiale dieser Installation arbeiten, "
                          "entfernen Sie seinen Ordner in der anderen (den einer Kassa erst nach ihrem "
                          "Tagesabschluss) und nehmen ihn mit --move hierher.")
                      .arg(name, QDir::toNativeSeparators(workstationsFolder())));
  }
  addDeliveredFiles(deliveryFolder, "workstation", installationFolder(pathWithin(workstationsFolder(), name)),
                    arrives ? Recipient::New : Recipient::Existing);
  enterWorkstation(name);

  Transaction transaction{session};
  transaction.lock(topicOf<Terminal>(), name.trimmed().toUpper());
  if (arrives) {
    // The installation's first workstation is its first cash register. Its number is drawn as the settings page
    // draws one, in turn with the desks that make themselves registers.
    transaction.lock(topicOf(Terminal::pckassa), 0);
    if (!hasOtherWorkstation(session, name)) makeCashRegister(session);
    const QString status = oSettingSeek(&Settings::PcKassaStatus);
    if (isKnown()) {
      session.rows<Terminal>(Terminal::clientname.is(name)).update({Terminal::pckassa.to(status)});
    } else {
      session.insert(
          Row<Terminal>{Terminal::clientname.to(name), Terminal::nickname.to(name), Terminal::pckassa.to(status)});
    }
  }
  transaction.commit();
}

QString Installer::installBranch(const QString& delivery, const QString& firstRoot, int branch,
                                 const QString& workstation) {
  const Delivery delivered(delivery);
  const Folder deliveryFolder = delivered.with({"program", "workstation"});
  refuseWorkstationName(workstation);
  const QString program = programFolder(root_);
  if (hasBegun(program)) {
    throw Refusal(QString("In %1 ist bereits eine Installation eingerichtet. Ergänzen Sie sie mit update, einen "
                          "Arbeitsplatz mit workstation.")
                      .arg(QDir::toNativeSeparators(root_)));
  }
  // A link in the place of the program folder would lead the shop's key and settings elsewhere: it is refused as the
  // folder is reached from the root.
  folders() = {.gcCurDir = program};
  if (const std::optional<Folder> there = chosenFolder(program)) refuseLinkAt(*there, INIFILE);

  // The first installation is read as its start reads it: the branch's works with what it names.
  const QString first = absolutePathOf(firstRoot);
  QString dataFolder, firstProgram;
  // The first installation's folders, reached from its root with no link followed.
  std::optional<Folder> firstStart, firstOwn;
  int firstBranch = 0;
  {
    const Installer firstInstallation(first);
    firstInstallation.loadSettings();
    const auto database = openShopDatabase(Create::No);
    Session session(*database);
    const auto row = findBranch(session, branch);
    if (!row || (*row)[Filialen::kurzname].isEmpty()) {
      throw Refusal(QString("Die Filiale %1 gibt es im Geschäft noch nicht. Legen Sie sie zuerst unter Stammdaten > "
                            "Filialen mit ihrem Kurznamen an.")
                        .arg(branch));
    }
    if (oSettings.ShopNumber == branch) {
      throw Refusal(QString("Die Installation %1 arbeitet schon für die Filiale %2 (%3).")
                        .arg(QDir::toNativeSeparators(first))
                        .arg(branch)
                        .arg((*row)[Filialen::kurzname]));
    }
    if (workstationFolderOf(workstation)) {
      throw Refusal(QString("Der Arbeitsplatz %1 gehört zur Installation %2 der Filiale %3. Ein Arbeitsplatz arbeitet "
                            "für die Filiale seiner Installation: Soll er für die Filiale %4 arbeiten, entfernen Sie "
                            "zuerst seinen Ordner %5 (eine Kassa erst nach ihrem Tagesabschluss) und rufen den Befehl "
                            "dann noch einmal auf.")
                        .arg(workstation, QDir::toNativeSeparators(first))
                        .arg(oSettings.ShopNumber)
                        .arg(branch)
                        .arg(QDir::toNativeSeparators(pathWithin(workstationsFolder(), safeFileName(workstation)))));
    }
    // A register's number is counted among the workstations of its installation: a second installation of a branch
    // would have a second register 1. The two records are locked in the order of their branches, as every installer
    // locks them.
    Transaction transaction{session};
    for (const int each : std::set{oSettings.ShopNumber, branch}) transaction.lock(topicOf<Installations>(), each);
    recordInstallation(session, transaction, oSettings.ShopNumber, first);
    if (const auto existing = recordInstallation(session, transaction, branch, root_)) {
      throw Refusal(QString("Die Filiale %1 (%2) hat schon ihre Installation in %3, und eine Filiale hat nur eine: "
                            "Die Nummern ihrer Kassen werden in ihrer Installation vergeben. Einen weiteren "
                            "Arbeitsplatz der Filiale richten Sie dort mit \"yolinstall workstation\" ein. Soll ihre "
                            "Installation hierher, entfernen Sie dort zuerst den Programmordner %4 und die Ordner "
                            "ihrer Arbeitsplätze (den einer Kassa erst nach ihrem Tagesabschluss), nicht aber die "
                            "Daten, und rufen den Befehl dann noch einmal auf.")
                        .arg(branch)
                        .arg((*row)[Filialen::kurzname], inOneLine(*existing), inOneLine(programFolder(*existing))));
    }
    // Whatever is made below the root is the shop's group's. Its program folder stands before the record is
    // committed, so that an installer of the branch that waited for the record finds the installation there.
    chosenFolder(root_, true);
    untouched_ = keepForTheShop(root_);
    chosenFolder(program, true);
    transaction.commit();

    dataFolder = QDir::toNativeSeparators(folders().gcDatabasePath);
    firstStart = installationFolder(folders().startFolder);
    firstOwn = ::programFolder();
    firstProgram = folders().gcCurDir;
    firstBranch = oSettings.ShopNumber;
  }
  // What is copied from the first installation into this one follows a link in neither.
  folders() = {.startFolder = firstProgram, .gcCurDir = program};
  const Folder own = ::programFolder();

  // The shop's key opens the secrets of its main file, the server's root vouches for its server, and its layouts and
  // logo are those of its printouts.
  own.write("yolzelto.key", firstOwn->read("yolzelto.key"));
  own.write(INISTART, firstStart->read(INISTART));
  own.write(INIFILE, firstOwn->read(INIFILE));
  if (firstOwn->has(serverRootName)) own.write(serverRootName, firstOwn->read(serverRootName));
  if (const std::optional<Folder> reports = firstOwn->folder("reports"))
    copyFolder(*reports, own.madeFolder("reports"));
  // The data lie where the first installation has them; its program folder is not this one's.
  IniFile(own, INISTART).write("Defaults", {{"DatabasePath", dataFolder}, {"CurdirPath", ""}});
  IniFile(own, INIFILE).write("Defaults", "ShopNumber", branch);
  // A folder that the first installation names beside its program folder, such as its data's pictures or the lens
  // catalogues, is shared with it: the branch's main file names it where it lies, not beside its own program folder.
  IniFile(own, INIFILE).update([&](IniText& text) {
    for (const QString& section : text.sections()) {
      for (const auto& [key, value] : text.entries(section)) {
        if (QString(value.trimmed()).replace('\\', '/').startsWith("../"))
          text.set(section, key, QDir::toNativeSeparators(resolvePath(value, firstProgram)));
      }
    }
  });
  addDeliveredFiles(deliveryFolder, "program", own, Recipient::Existing);

  loadSettings();
  QString drawer;
  {
    const auto database = openShopDatabase(Create::No);
    Session session(*database);
    prepareBranch(session, branch);
    // A branch made under "Filialen" has no float yet, and its first closing would count the float as surplus.
    drawer = takeDrawerSettings(session, branch, firstBranch);
  }
  addWorkstation(delivered, workstation, Recipient::New);
  const QString untouched = untouchedReport();
  return drawer.isEmpty() || untouched.isEmpty() ? drawer + untouched : drawer + '\n' + untouched;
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
