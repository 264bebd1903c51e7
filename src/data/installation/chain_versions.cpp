#include "data/installation/chain_versions.h"

#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/start_folders.h"
#include "core/text.h"
#include "data/installation/installation_paths.h"
#include "data/installation/installer.h"
#include "data/session.h"
#include "data/tables/frame/installations.h"
#include "platform/system.h"

using namespace installation;

namespace {

/// The version of the delivery that the installation's main file was made or last updated with.
int versionOfInstallation(const QString& programFolder) {
  return std::max(1, IniFile(installationFolder(programFolder), INIFILE).value("Auslieferung", "Stand").toInt());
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
    const std::optional<QByteArray> main = installationFolder(program).readIfThere(INIFILE, FileBound::settings);
    const int stand = main ? IniText(fromWindowsText(*main)).value("Auslieferung", "Stand").toInt() : 0;
    return {.version = std::max(1, stand)};
  } catch (const Error& error) {
    return {.version = 0, .problem = error.message()};
  }
}

}  // namespace

ChainVersions otherInstallationsOfTheChain(const Session& session, const QString& root) {
  QStringList older, unread;
  const int version = versionOfInstallation(Installer::programFolder(root));
  for (const Row<Installations>& row : session.rows<Installations>().all()) {
    const QString folder = row[Installations::folder];
    if (samePath(folder, root)) continue;
    const OtherVersion other = versionOfOther(folder, root);
    const QString named = QString("%1 (Filiale %2)").arg(inOneLine(folder)).arg(row[Installations::fil_nr]);
    if (!other.problem.isEmpty()) {
      QString problem = inOneLine(other.problem);
      if (problem.endsWith('.')) problem.chop(1);
      unread << QString("%1: %2").arg(named, problem);
    } else if (other.version && *other.version < version) {
      older << named;
    }
  }
  return {.older = older, .unread = unread};
}
