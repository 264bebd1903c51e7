// The move of a shop's container to a server, with the chain's other installations on the same container.

#include "core/ini_file.h"
#include "core/paths.h"
#include "core/secrets.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/start_files.h"
#include "core/start_folders.h"
#include "data/installation/installation_paths.h"
#include "data/installation/installer.h"
#include "data/installation/open_shop.h"
#include "data/installation/set_aside_container.h"
#include "data/session.h"
#include "data/tables/frame/installations.h"
#include "platform/system.h"

using namespace installation;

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
  if (const Folder program = programFolder();
      login.check == ServerCheck::Certificate && program.readIfThere(serverRootName) != rootCertificate)
    program.write(serverRootName, rootCertificate);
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
  const std::optional<Folder::Entry> file = chosenFile(login.rootCertificate);
  const std::optional<QByteArray> root = file ? file->folder.readIfThere(file->name) : std::nullopt;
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
    std::vector<std::pair<Folder, QByteArray>> written;
    QStringList recorded{root_};
    for (const OtherInstallation& other : others) recorded << other.root;
    try {
      for (OtherInstallation& other : others) {
        if (!other.left.isEmpty()) continue;
        const RightsOfFolder asTheShop(root_);
        other.left = whyLeft(other, recorded, containerFile, root_);
        if (!other.left.isEmpty()) continue;
        const Folder program = ::programFolder();
        written.emplace_back(program, program.read(INIFILE, FileBound::settings));
        nameServer(login, rootCertificate);
      }
      loadSettings();
      nameServer(login, rootCertificate);
    } catch (...) {
      {
        const RightsOfFolder asTheShop(root_);
        for (const auto& [program, content] : written) program.write(INIFILE, content);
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
