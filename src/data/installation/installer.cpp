#include "data/installation/installer.h"

#include "data/engine/schema.h"

#include <set>

#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/secrets.h"
#include "core/settings.h"
#include "core/start_files.h"
#include "core/start_folders.h"
#include "core/text.h"
#include "data/database_words.h"
#include "data/engine/schema.h"
#include "data/installation/delivered_files.h"
#include "data/installation/delivered_rows.h"
#include "data/installation/new_branch.h"
#include "data/installation/open_shop.h"
#include "data/installation/set_aside_container.h"
#include "data/one_record.h"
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

namespace {

bool isFolder(const QString& path) { return Folder::at(path).has_value(); }

/// Whether the two paths name the same folder or file, as their text says.
bool samePath(const QString& one, const QString& other) { return absolutePathOf(one) == absolutePathOf(other); }

/// Whether the path is one of the folders or lies below one of them, as their text says.
bool liesBelow(const QString& path, const QStringList& folders) {
  const QString own = absolutePathOf(path);
  return std::ranges::any_of(folders, [&](const QString& folder) {
    const QString root = absolutePathOf(folder);
    return own == root || own.startsWith(root.endsWith('/') ? root : root + '/');
  });
}

void requireFolder(const QString& folder) {
  if (!isFolder(folder)) throw Error(QString("Das Verzeichnis %1 ist nicht vorhanden.").arg(folder));
}

/// Whether an installation has begun here: then its start files must be sound, and none is delivered anew.
bool hasBegun(const QString& programFolder) {
  return hasAnythingAt(workstationsFolder(programFolder)) ||
         std::ranges::any_of(std::array{INISTART, INIFILE},
                             [&](const char* name) { return hasAnythingAt(pathWithin(programFolder, name)); });
}

bool isRealShop(const Session& session) {
  return session.rows<Delivered>().exists() && !session.rows<Delivered>(Delivered::sample == true).exists();
}

/// Whether a workstation other than `name` that the shop knows has its folder in this installation.
bool hasOtherWorkstation(const Session& session, const QString& name) {
  return std::ranges::any_of(session.rows<Terminal>().distinct(Terminal::clientname), [&](const QString& known) {
    return !sameText(known.trimmed(), name.trimmed()) &&
           isFolder(pathWithin(workstationsFolder(), safeFileName(known)));
  });
}

void refuseWorkstationName(const QString& name) {
  if (name != safeFileName(name) || name.size() > Terminal::clientname.width) {
    throw Refusal(QString("\"%1\" ist als Name eines Arbeitsplatzes nicht zulässig.").arg(name));
  }
}

/// Every file below `source` that `target` lacks.
void copyFolder(const QString& source, const QString& target) {
  for (const QString& name : filesBelow(source)) {
    const QString copy = pathWithin(target, name);
    if (hasAnythingAt(copy)) continue;
    makeFolder(folderPathOf(copy));
    copyFile(pathIn(source, name), copy);
  }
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

/// The version of the delivery that the installation's main file was made or last updated with.
int versionOfInstallation(const QString& programFolder) {
  return std::max(1, IniFile(pathWithin(programFolder, INIFILE)).value("Auslieferung", "Stand").toInt());
}

/// A shop on a server whose certificate this version checks is refused before anything changes, while the root that
/// is to vouch for it is missing: no workstation could open it afterwards.
void requireServerRootForUpdate(const QString& programFolder) {
  const IniFile main(pathWithin(programFolder, INIFILE));
  if (!main.exists() || main.value("PostgreSQL", "UsePostGreSql").trimmed() != "1") return;
  const QString check = main.value("PostgreSQL", "pgServerCheck",
                                   deliveredStartFile(SettingsFile::Main).value("PostgreSQL", "pgServerCheck"));
  const QString root = pathWithin(programFolder, "server-root.crt");
  if (serverCheckNamed(check) != ServerCheck::Certificate || hasFileAt(root)) return;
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

/// A name as a report shows it, in one line: a control character in it, a line break above all, is shown by its
/// code, so that no name of a folder can make a line of its own.
QString inOneLine(const QString& name) {
  QString shown;
  for (const QChar character : QDir::toNativeSeparators(name)) {
    if (character.category() == QChar::Other_Control || character.category() == QChar::Separator_Line ||
        character.category() == QChar::Separator_Paragraph)
      shown += QString("\\x%1").arg(character.unicode(), 2, 16, QChar('0'));
    else
      shown += character;
  }
  return shown;
}

QString inNativeForm(const QStringList& paths) {
  QStringList native;
  for (const QString& path : paths) native << inOneLine(path);
  return native.join(", ");
}

/// What the update learnt of another installation of the chain.
struct OtherVersion {
  /// Its version; none where it has no program folder (any more).
  std::optional<int> version;
  /// Why it could not be read.
  QString problem;
};

/// The version of another installation of the chain that a row of the shop's data names. Any member of the shop's
/// group can write that row, so the installation is read with the rights of the shop's group alone (see
/// `RightsOfFolder`), and below its root by folder handles, no link followed, as the program reads its own. What it
/// holds in the place of its main file is told, never thrown: the update is committed by now.
OtherVersion versionOfOther(const QString& root, const QString& shop) {
  const Folders own = folders();
  const auto restore = qScopeGuard([&] { folders() = own; });
  try {
    const RightsOfFolder asTheShop(shop);
    if (!isFolder(root)) return {};
    const QString program = Installer::programFolder(root);
    folders() = {.gcCurDir = program};
    if (!isFolder(program)) return {};
    const std::optional<QByteArray> main = readFileIfThere(pathWithin(program, INIFILE), FileBound::settings);
    const int stand = main ? IniText(fromWindowsText(*main)).value("Auslieferung", "Stand").toInt() : 0;
    return {.version = std::max(1, stand)};
  } catch (const Error& error) {
    return {.version = 0, .problem = error.message()};
  }
}

}  // namespace

QString Installer::install(const QString& delivery, const QString& sample, Create create) {
  requireFolder(delivery + "/program");
  if (!sample.isEmpty()) requireFolder(sample);
  const bool hadBegun = hasBegun(programFolder(root_));

  // Whatever is made below the root is the shop's group's, and what is there already is kept from other accounts.
  makeFolder(root_);
  untouched_ = keepForTheShop(root_);
  folders().gcCurDir = programFolder(root_);
  if (hadBegun) requireServerRootForUpdate(programFolder(root_));
  // The key comes first: the delivered secrets are sealed with it. Only a new shop gets one: an existing shop's
  // secrets are sealed with its own, which a new key would lose.
  const bool isNew = create == Create::Yes && !hasBegun(programFolder(root_));
  isNew ? makeInstallationKey() : requireInstallationKey();
  DeliveredChanges changes =
      addDeliveredFiles(delivery + "/program", programFolder(root_), isNew ? Recipient::New : Recipient::Existing);
  loadSettings();
  if (create == Create::Yes) makeFolder(folders().gcDatabasePath);

  // A shop that has a container comes to a server by copying, never as a new and empty one.
  const bool wouldHideContainer = oSettings.UsePostGreSql && hasAnythingAt(folders().gcDatabase);
  const auto database = openShopDatabase(wouldHideContainer ? Create::No : create);
  Session session(*database);
  if (!sample.isEmpty() && isRealShop(session)) {
    throw Refusal("Hier ist bereits ein Geschäft installiert. Das Mustergeschäft braucht ein eigenes Verzeichnis.");
  }
  changes.add(updateWorkstations(session, delivery));
  Transaction transaction{session};
  if (!session.rows<Delivered>().exists()) restartVoucherNumbersYearly(*database);
  const auto split = rightsToSplit(session);
  addDeliveredRows(session, absolutePathOf(delivery), Origin::Delivery);
  splitOff(session, split);
  // Where the installation of a branch is recorded already and still there, an update leaves it to `branch` to refuse
  // a second one.
  recordInstallation(session, transaction, oSettings.ShopNumber, root_);
  if (!sample.isEmpty()) addDeliveredRows(session, absolutePathOf(sample), Origin::SampleShop);
  for (const qint64 branch : session.rows<Filialen>().distinct(Filialen::fil_nr)) prepareBranch(session, branch);
  transaction.commit();
  // The other installations of the chain, each a branch's, recorded on the same data.
  QStringList older, unread;
  const int version = versionOfInstallation(programFolder(root_));
  for (const Row<Installations>& row : session.rows<Installations>().all()) {
    const QString folder = row[Installations::folder];
    if (samePath(folder, root_)) continue;
    const OtherVersion other = versionOfOther(folder, root_);
    const QString named = QString("%1 (Filiale %2)").arg(inOneLine(folder)).arg(row[Installations::fil_nr]);
    if (!other.problem.isEmpty()) {
      QString problem = inOneLine(other.problem);
      if (problem.endsWith('.')) problem.chop(1);
      unread << QString("%1: %2").arg(named, problem);
    } else if (other.version && *other.version < version) {
      older << named;
    }
  }
  if (!sample.isEmpty()) {
    // The sample's workstations are set up as any other, and get their devices on top.
    if (const std::optional<Folder> workstations = Folder::at(sample + "/files/CLIENTSMARLO")) {
      for (const QString& name : workstations->folders()) addWorkstation(delivery, name);
    }
    addDeliveredFiles(sample + "/files", root_, Recipient::Sample);
  }
  if (!hadBegun) return untouchedReport();
  QStringList conflicts;
  for (const KeyConflict& conflict : database->schema().keyConflicts()) conflicts << wordedKeyConflict(conflict);
  return updateReport(changes, older, unread, database->schema().replacedIndexes(), conflicts,
                      recordsSharingTheirKey(session));
}

QStringList Installer::recordsSharingTheirKey(const Session& session) {
  constexpr int named = 10;
  QStringList tables;
  for (const TablePtr& table : declaredTables()) {
    if (table->oneRecordKey.empty() || !session.database().hasTable(table->name)) continue;
    const std::vector<SharedRecordKey> shared = sharedRecordKeys(session, table);
    if (shared.empty()) continue;
    QStringList fields, keys;
    for (const FieldInfo& field : table->oneRecordKey) fields << field.name;
    for (std::size_t index = 0; index < std::min(shared.size(), std::size_t(named)); ++index) {
      const SharedRecordKey& key = shared[index];
      keys << QString("%1 (%2 Datensätze, der erste ist Satz %3)")
                  .arg(key.values.join("/"))
                  .arg(key.records)
                  .arg(key.firstRecno);
    }
    if (shared.size() > named) keys << QString("und %1 weitere").arg(shared.size() - named);
    tables << QString("%1 nach %2: %3").arg(table->name, fields.join("/"), keys.join(", "));
  }
  return tables;
}

QString Installer::untouchedReport() const {
  if (untouched_.isEmpty()) return {};
  return QString(
             "Die Rechte von %1 blieben, wie sie sind, denn yolinstall ändert keine Datei mit einem zweiten Namen: Sie "
             "kann einem anderen Konto außerhalb der Installation gehören. Gehört sie dem Geschäft, ersetzen Sie sie "
             "durch eine Kopie; was während der Durchsicht ausgetauscht wurde, nimmt der nächste Aufruf von "
             "yolinstall mit.")
      .arg(inNativeForm(untouched_));
}

QString Installer::updateReport(const DeliveredChanges& changes, const QStringList& olderInstallations,
                                const QStringList& unreadInstallations, const QStringList& replacedIndexes,
                                const QStringList& keyConflicts, const QStringList& sharedKeys) const {
  QStringList report{QString("Die Installation %1 ist auf dem Stand dieser Version; die Daten sind übernommen.")
                         .arg(inOneLine(root_))};
  if (!changes.keys.isEmpty()) report << "Neu in den Startdateien: " + changes.keys.join(", ") + '.';
  if (!changes.renewed.isEmpty())
    report << "In der neuen Fassung, da vom Geschäft nie geändert: " + inNativeForm(changes.renewed) + '.';
  if (!replacedIndexes.isEmpty()) {
    report << "Indizes, die diese Version durch neue ersetzt, sind entfernt, in den Tabellen " +
                  replacedIndexes.join(", ") + '.';
  }
  if (!sharedKeys.isEmpty()) {
    report << "Mehrere Datensätze, wo einer hingehört, hält die Datenbank von früher in den Tabellen " +
                  sharedKeys.join("; ") +
                  ". Sie bleiben alle, bis ein Anwender einen davon ändert; die Fenster zeigen und ändern jeweils den "
                  "ersten.";
  }
  if (oSettings.UsePostGreSql) {
    report << QString("Der Server %1 wird mit pgServerCheck=%2 geprüft.")
                  .arg(serverName(serverLoginOfSettings()), oSettings.pgServerCheck.trimmed());
  }
  QStringList todo;
  for (const DeliveredChanges::Kept& kept : changes.kept) {
    QString brings = kept.brings.isEmpty() ? QString() : " und bringt: " + kept.brings;
    if (!brings.endsWith('.')) brings += '.';
    todo << QString(
                "%1 hat das Geschäft geändert; es bleibt, wie es ist. Die neue Fassung liegt in %2%3 Übernehmen "
                "Sie, was davon gebraucht wird.")
                .arg(inOneLine(kept.file), inOneLine(kept.delivered), brings);
  }
  if (!olderInstallations.isEmpty()) {
    todo << QString(
                "Auf denselben Daten arbeiten noch mit einer älteren Version: %1. Aktualisieren Sie jede davon "
                "mit yolinstall update, bevor eine Installation des Geschäfts wieder geöffnet wird: Eine ältere "
                "Version vergibt Nummern nach ihren alten Regeln, auch solche, die diese schon vergeben hat.")
                .arg(olderInstallations.join(", "));
  }
  if (!unreadInstallations.isEmpty()) {
    todo << QString(
                "Den Stand dieser Installationen auf denselben Daten konnte das Update nicht lesen: %1. Prüfen Sie "
                "jede davon und aktualisieren Sie sie mit yolinstall update, bevor eine Installation des Geschäfts "
                "wieder geöffnet wird.")
                .arg(unreadInstallations.join("; "));
  }
  if (const QString untouched = untouchedReport(); !untouched.isEmpty()) todo << untouched;
  todo << keyConflicts;
  report << (todo.isEmpty() ? QString("Es ist nichts weiter zu tun: Die Arbeitsplätze können wieder starten.")
                            : "Noch zu tun: " + todo.join(' '));
  return report.join('\n');
}

DeliveredChanges Installer::updateWorkstations(const Session& session, const QString& delivery) const {
  DeliveredChanges changes;
  for (const QString& name : session.rows<Terminal>().distinct(Terminal::clientname)) {
    const QString folder = pathWithin(workstationsFolder(), safeFileName(name));
    // A workstation of another installation on the same server has its folder there.
    if (isFolder(folder)) changes.add(addDeliveredFiles(delivery + "/workstation", folder, Recipient::Existing));
  }
  return changes;
}

void Installer::addWorkstation(const QString& delivery, const QString& name) {
  addWorkstation(delivery, name, Recipient::Existing);
}

void Installer::moveWorkstation(const QString& delivery, const QString& name) {
  loadSettings();
  if (isFolder(pathWithin(workstationsFolder(), safeFileName(name))))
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
  addWorkstation(delivery, name, Recipient::New);
}

void Installer::addWorkstation(const QString& delivery, const QString& name, Recipient known) {
  refuseWorkstationName(name);
  requireFolder(delivery + "/workstation");
  loadSettings();
  const auto database = openShopDatabase();
  Session session(*database);
  const auto isKnown = [&] { return session.rows<Terminal>(Terminal::clientname.is(name)).exists(); };
  // Only a workstation that the shop does not know yet gets a new file: a known one keeps its own, which must be
  // sound, since it says whether and as which register the workstation books. One that comes to a new installation
  // from another gets a new file there, as `known` says.
  const bool arrives = !isKnown() || known == Recipient::New;
  if (!arrives && !isFolder(pathWithin(workstationsFolder(), safeFileName(name)))) {
    throw Refusal(QString("Der Arbeitsplatz %1 ist dem Geschäft bekannt, hat in %2 aber keinen Ordner: Er gehört zu "
                          "einer anderen Installation des Geschäfts, oder sein Ordner ist verloren. Einen verlorenen "
                          "holen Sie aus der Sicherung zurück. Soll er für die Filiale dieser Installation arbeiten, "
                          "entfernen Sie seinen Ordner in der anderen (den einer Kassa erst nach ihrem "
                          "Tagesabschluss) und nehmen ihn mit --move hierher.")
                      .arg(name, QDir::toNativeSeparators(workstationsFolder())));
  }
  addDeliveredFiles(delivery + "/workstation", pathWithin(workstationsFolder(), name),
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
  requireFolder(delivery + "/program");
  requireFolder(delivery + "/workstation");
  refuseWorkstationName(workstation);
  const QString program = programFolder(root_);
  if (hasBegun(program)) {
    throw Refusal(QString("In %1 ist bereits eine Installation eingerichtet. Ergänzen Sie sie mit update, einen "
                          "Arbeitsplatz mit workstation.")
                      .arg(QDir::toNativeSeparators(root_)));
  }
  // A link in the place of the program folder would lead the shop's key and settings elsewhere.
  folders() = {.gcCurDir = program};
  refuseLinkInShop(pathWithin(program, INIFILE));

  // The first installation is read as its start reads it: the branch's works with what it names.
  const QString first = absolutePathOf(firstRoot);
  QString dataFolder, startFile, mainFile, keyFile, serverRoot, reports, firstProgram;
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
    if (isFolder(pathWithin(workstationsFolder(), safeFileName(workstation)))) {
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
    makeFolder(root_);
    untouched_ = keepForTheShop(root_);
    makeFolder(program);
    transaction.commit();

    dataFolder = QDir::toNativeSeparators(folders().gcDatabasePath);
    startFile = pathWithin(folders().startFolder, INISTART);
    mainFile = mainIni().path();
    keyFile = programPath("yolzelto.key");
    serverRoot = serverRootCertificate();
    reports = programPath("reports");
    firstProgram = folders().gcCurDir;
    firstBranch = oSettings.ShopNumber;
  }
  // What is copied from the first installation into this one follows a link in neither.
  folders() = {.startFolder = firstProgram, .gcCurDir = program};

  // The shop's key opens the secrets of its main file, the server's root vouches for its server, and its layouts and
  // logo are those of its printouts.
  copyFile(keyFile, pathWithin(program, "yolzelto.key"));
  copyFile(startFile, pathWithin(program, INISTART));
  copyFile(mainFile, pathWithin(program, INIFILE));
  if (hasAnythingAt(serverRoot)) copyFile(serverRoot, pathWithin(program, lastNameOf(serverRoot)));
  copyFolder(reports, pathWithin(program, "reports"));
  // The data lie where the first installation has them; its program folder is not this one's.
  IniFile(pathWithin(program, INISTART)).write("Defaults", {{"DatabasePath", dataFolder}, {"CurdirPath", ""}});
  IniFile(pathWithin(program, INIFILE)).write("Defaults", "ShopNumber", branch);
  // A folder that the first installation names beside its program folder, such as its data's pictures or the lens
  // catalogues, is shared with it: the branch's main file names it where it lies, not beside its own program folder.
  IniFile(pathWithin(program, INIFILE)).update([&](IniText& text) {
    for (const QString& section : text.sections()) {
      for (const auto& [key, value] : text.entries(section)) {
        if (QString(value.trimmed()).replace('\\', '/').startsWith("../"))
          text.set(section, key, QDir::toNativeSeparators(resolvePath(value, firstProgram)));
      }
    }
  });
  addDeliveredFiles(delivery + "/program", program, Recipient::Existing);

  loadSettings();
  QString drawer;
  {
    const auto database = openShopDatabase(Create::No);
    Session session(*database);
    prepareBranch(session, branch);
    // A branch made under "Filialen" has no float yet, and its first closing would count the float as surplus.
    drawer = takeDrawerSettings(session, branch, firstBranch);
  }
  addWorkstation(delivery, workstation, Recipient::New);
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

namespace {

/// Another installation that the data record for its branch.
struct OtherInstallation {
  QString root;
  int branch;
  /// Why the move leaves it as it is; empty for one that moves with the shop.
  QString left = {};
};

/// Reads the installation at `root` as its start reads it, into `folders()` and `oSettings`, with the rights of the
/// shop's group alone (see `RightsOfFolder`), and answers why the move leaves it: any member of the group may add a
/// row to the chain's table of installations and write what lies where it leads. So it moves only where its start
/// file and its program folder lie below the folder of its row and its data folder below one of the folders that the
/// data record for the chain, and it works on the same container; the folders are checked before anything is read
/// from them.
QString whyLeft(const OtherInstallation& other, const QStringList& recorded, const QString& container,
                const QString& shop) {
  try {
    const RightsOfFolder asTheShop(shop);
    const QString start = Installer::programFolder(other.root);
    if (!isFolder(start)) return "Die Gruppe des Geschäfts erreicht dort keinen Programmordner.";
    findInstallation(start);
    // Its program folder is its own, as every installer makes it; its data lie in one of the chain's.
    if (!liesBelow(folders().gcCurDir, {other.root})) {
      return QString("Ihr Programmordner %1 liegt nicht in ihr, sondern dort, wohin CurdirPath in %2 führt.")
          .arg(inOneLine(folders().gcCurDir), inOneLine(pathWithin(start, INISTART)));
    }
    if (!liesBelow(folders().gcDatabasePath, recorded)) {
      return QString("Ihr Datenordner %1 liegt in keiner Installation, die die Daten verzeichnen.")
          .arg(inOneLine(folders().gcDatabasePath));
    }
    if (!isFolder(folders().gcCurDir))
      return QString("Die Gruppe des Geschäfts erreicht ihren Programmordner %1 nicht.")
          .arg(inOneLine(folders().gcCurDir));
    readStartFile(SettingsFile::Main);
    requireInstallationKey();
    oSettings.load();
    if (oSettings.UsePostGreSql) return "Sie arbeitet schon auf einem Server.";
    if (!samePath(folders().gcDatabase, container))
      return QString("Sie arbeitet auf anderen Daten (%1).").arg(inOneLine(folders().gcDatabase));
    return {};
  } catch (const Error& error) {
    // The installer ends no program.
    QString cause = inOneLine(QString(error.message()).remove(" Das Programm wird beendet.")).trimmed();
    if (cause.isEmpty()) return "Sie lässt sich nicht lesen.";
    return cause.endsWith('.') ? cause : cause + '.';
  }
}

/// Every other installation that the data record, each with why the move leaves it, if it does: one that cannot
/// move is named and never stops the move of the shop itself. An installation on the container that is left stops at
/// its next start, saying where the shop lies now.
std::vector<OtherInstallation> otherInstallations(Database& container, const QString& root,
                                                  const QString& containerFile) {
  const std::vector<Row<Installations>> rows = Session(container).rows<Installations>().all();
  QStringList recorded{root};
  for (const Row<Installations>& row : rows) recorded << row[Installations::folder];
  std::vector<OtherInstallation> others;
  for (const Row<Installations>& row : rows) {
    const QString folder = row[Installations::folder];
    if (samePath(folder, root)) continue;
    OtherInstallation other{absolutePathOf(folder), int(row[Installations::fil_nr])};
    other.left = whyLeft(other, recorded, containerFile, root);
    others.push_back(other);
  }
  return others;
}

/// Names the server in the main file that `folders()` finds, its password sealed with that installation's key.
void nameServer(const ServerLogin& login, const QByteArray& rootCertificate) {
  oSettings.store(&Settings::pgServer, login.host);
  oSettings.store(&Settings::pgPort, QString::number(login.port));
  oSettings.store(&Settings::pgZeltoDatabase, login.database);
  oSettings.store(&Settings::pgUserName, login.user);
  oSettings.store(&Settings::pgPassword, login.password);
  oSettings.store(&Settings::pgProvider, login.provider);
  oSettings.store(&Settings::pgServerCheck, serverCheckName(login.check));
  // The installation knows the server's root from now on, as its own file.
  if (login.check == ServerCheck::Certificate && readFileIfThere(serverRootCertificate()) != rootCertificate)
    writeFileWhole(serverRootCertificate(), rootCertificate);
  oSettings.store(&Settings::UsePostGreSql, true);
}

/// What a check that is weaker than the certificate's leaves open, for the user who chose it.
QString whatTheCheckLeavesOpen(ServerCheck check) {
  switch (check) {
    case ServerCheck::Certificate: return {};
    case ServerCheck::ChannelBinding:
      return " Das Kennwort ist an die Verbindung gebunden: Die Anmeldung lässt sich nicht gegen den echten Server "
             "verwenden, doch ein falscher Server mit eigenem Zertifikat erhält einen Nachweis, an dem er geratene "
             "Kennwörter prüfen kann. Geben Sie dem Benutzer des Servers daher ein langes, zufälliges Kennwort.";
    case ServerCheck::None:
      return " Der Server wird nicht geprüft: Wer an seiner Stelle antwortet, erhält das Kennwort und alle Daten.";
  }
  return {};
}

/// The root that is to vouch for the server: the one named, else the one that the installation knows already.
QByteArray requireServerRoot(ServerLogin& login) {
  if (login.check != ServerCheck::Certificate) return {};
  if (login.rootCertificate.isEmpty()) login.rootCertificate = serverRootCertificate();
  const std::optional<QByteArray> root = readFileIfThere(login.rootCertificate);
  if (!root) {
    throw Refusal(
        QString("Das Zertifikat des Servers %1 wird geprüft, doch sein Stammzertifikat fehlt (%2). Bitte nennen "
                "Sie mit --server-root die Datei des Zertifikats, das das des Servers unterschrieben hat, "
                "oder mit --channel-binding einen Server, der das Kennwort an die Verbindung bindet.")
            .arg(login.host, QDir::toNativeSeparators(login.rootCertificate)));
  }
  if (!root->contains("-----BEGIN CERTIFICATE-----")) {
    throw Refusal(QString("Die Datei %1 enthält kein Zertifikat (im PEM-Format).")
                      .arg(QDir::toNativeSeparators(login.rootCertificate)));
  }
  return *root;
}

}  // namespace

QString Installer::moveToServer(ServerLogin login, const std::function<QString()>& askPassword) {
  loadSettings();
  if (oSettings.UsePostGreSql) {
    throw Refusal(QString("Die Daten liegen bereits auf dem Server %1.").arg(serverName(serverLoginOfSettings())));
  }
  const auto container = openShopDatabase();
  const QString containerFile = folders().gcDatabase;
  // A branch's installation on the same container moves with it: the chain books in one place.
  std::vector<OtherInstallation> others = otherInstallations(*container, root_, containerFile);
  loadSettings();
  const QByteArray rootCertificate = requireServerRoot(login);
  if (askPassword) login.password = askPassword();
  // The tables come with the copy, so that a copy that fails leaves nothing that would open as an empty shop.
  DatabaseOptions withoutTables = shopDatabaseOptions();
  withoutTables.tables.emplace();
  container->copyTo(*Database::openServer(login, Create::Yes, withoutTables));

  setAsideContainer(*container, login, [&] {
    // A main file that cannot be written takes back those written before it, so that none works on the server alone.
    // Each is read again and written with the shop's group's rights alone: what lies there may have changed since.
    std::vector<std::pair<QString, QByteArray>> written;
    QStringList recorded{root_};
    for (const OtherInstallation& other : others) recorded << other.root;
    try {
      for (OtherInstallation& other : others) {
        if (!other.left.isEmpty()) continue;
        const RightsOfFolder asTheShop(root_);
        other.left = whyLeft(other, recorded, containerFile, root_);
        if (!other.left.isEmpty()) continue;
        written.emplace_back(mainIni().path(), readFile(mainIni().path(), FileBound::settings));
        nameServer(login, rootCertificate);
      }
      loadSettings();
      nameServer(login, rootCertificate);
    } catch (...) {
      {
        const RightsOfFolder asTheShop(root_);
        for (const auto& [file, content] : written) writeFileWhole(file, content);
      }
      loadSettings();
      throw;
    }
  });
  QStringList moved, left;
  for (const OtherInstallation& other : others) {
    const QString named = QString("%1 (Filiale %2)").arg(inOneLine(other.root)).arg(other.branch);
    if (other.left.isEmpty())
      moved << named;
    else
      left << QString("%1: %2").arg(named, other.left);
  }
  return QString(
             "Das Geschäft liegt jetzt auf dem Server %1; die Arbeitsplätze verbinden sich beim nächsten Start "
             "dorthin%2. Die Datei %3 bleibt als Stand vor dem Umzug liegen und wird nicht mehr geöffnet.%4%5")
      .arg(serverName(login),
           moved.isEmpty()     ? QString()
           : moved.size() == 1 ? ", auch die der Installation " + moved.front()
                               : ", auch die der Installationen " + moved.join(", "),
           QDir::toNativeSeparators(containerFile), whatTheCheckLeavesOpen(login.check),
           left.isEmpty() ? QString()
                          : " Nicht umgestellt, da nicht als Installation dieser Daten zu lesen, wie sie die Gruppe "
                            "des Geschäfts liest: " +
                                left.join(" ") +
                                " Eine davon, die doch auf diesen Daten arbeitet, hält bei ihrem nächsten Start an "
                                "und nennt den Server; tragen Sie dort die Angaben unter [PostgreSQL] einer "
                                "umgestellten Installation ein.");
}
