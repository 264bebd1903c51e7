#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/error.h"
#include "core/folder.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/tables/suppliers/hgnamen.h"
#include "data/tables/suppliers/lief_gl.h"
#include "frame/contracts/suppliers.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "suppliers/catalogue/rules/lens_catalogue.h"
#include "suppliers/catalogue/rules/price_list_updates.h"

namespace suppliers {
namespace {

/// Runs the update of each supplier and answers those that are now up to date; what failed is told at the end.
QStringList updateEach(const QStringList& suppliers, const std::function<void(const QString&)>& update) {
  QStringList updated;
  QStringList failures;
  for (const QString& supplier : suppliers) {
    try {
      update(supplier);
      updated << supplier;
    } catch (const Error& error) {
      failures << supplier.trimmed() + ": " + error.message();
    }
  }
  if (!failures.isEmpty()) warn("Das Update ist nicht gelungen:\n" + failures.join('\n'));
  return updated;
}

/// The work folder of one run, which goes with what it holds when `folder` goes: below the workstation's temporary
/// folder, where `folder` made it.
Folder workFolder(const QTemporaryDir& folder) {
  if (!folder.isValid()) throw Error("Der Arbeitsordner für das Update lässt sich nicht anlegen.");
  return tempFolder().madeFolder(lastNameOf(folder.path()));
}

/// Brings new lens price lists into the catalogue folders: from the update service, or from a ZIP file that the user
/// chooses. It shows no window of its own, only its questions and messages.
class PriceListUpdate : public Dialog<QStringList> {
 public:
  explicit PriceListUpdate(const windows::CatalogueUpdateArguments& arguments)
      : Dialog({.name = "gplUpdate", .caption = "Preislisten-Update", .right = "lieferant"}), arguments_(arguments) {}

 private:
  bool Init() override {
    const QTemporaryDir work(tempFolder().path() + "/preislisten-XXXXXX");
    try {
      uRetVal = arguments_.ownFile ? ownList(workFolder(work)) : online(workFolder(work));
    } catch (const Error& error) {
      warn(error.message());
    }
    return false;
  }

  QStringList online(const Folder& work) const {
    if (oSettings.PriceListUpdateAddress.trimmed().isEmpty()) {
      warn("Für Preislisten ist kein Online-Update eingerichtet.");
      return {};
    }
    return updateEach(arguments_.suppliers, [&](const QString& code) {
      fetchPriceList(oSettings.PriceListUpdateAddress, code, work, cataloguesFolder());
    });
  }

  static QString sourceFolder() {
    if (!oSettings.sf6ImportPath.trimmed().isEmpty()) return resolvePath(oSettings.sf6ImportPath);
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (chosenFolder(desktop)) return desktop;
    informBriefly("Ungültiger Pfad. Bitte einstellen." + QDir::toNativeSeparators(desktop), 5000);
    return QDir::cleanPath(programPath() + "/..");
  }

  QStringList ownList(const Folder& work) const {
    if (arguments_.suppliers.isEmpty()) return {};
    const QString hstcode = arguments_.suppliers.front();
    const auto access = session().rows<LiefGl>(LiefGl::hstcode.is(hstcode)).first();
    const MakerCodes maker = makerCodes(access ? (*access)[LiefGl::lieferant] : hstcode, oSettings.CountryCode);
    const QString file =
        chooseFile("Bitte Updatefile auswählen .ZIP", "Preislisten-Update (*.zip *.ZIP)", sourceFolder(), "OK");
    if (file.isEmpty()) {
      inform("Preislisten-Update abgebrochen.");
      return {};
    }
    if (!looksLikePriceList(file, maker.code) &&
        !confirm("Diese Datei ist mit großer Wahrscheinlichkeit kein Preislisten-Update! Wollen Sie weiter machen?",
                 YOL_LOC, Answer::No)) {
      return {};
    }
    importPriceListArchive(file, work, cataloguesFolder(), maker.code);
    inform("Preislisten-Update erfolgreich abgeschlossen!");
    return {hstcode};
  }

  windows::CatalogueUpdateArguments arguments_;
};

/// Fetches the hearing-aid catalogues of the suppliers, by their short catalogue names, from the update service and
/// reads each into its supplier's catalogue folder.
class HearingAidCatalogueUpdate : public Dialog<QStringList> {
 public:
  explicit HearingAidCatalogueUpdate(const windows::CatalogueUpdateArguments& arguments)
      : Dialog({.name = "hglUpdate", .caption = "Katalog-Update", .right = "lieferant"}), arguments_(arguments) {}

 private:
  bool Init() override {
    if (arguments_.ownFile) {
      warn("Eigene Hörgerätekataloge werden beim Lieferanten unter \"HG-Katalog\" eingelesen.");
    } else if (oSettings.PriceListUpdateAddress.trimmed().isEmpty()) {
      warn("Für Hörgerätekataloge ist kein Online-Update eingerichtet.");
    } else {
      uRetVal = updateEach(arguments_.suppliers, [this](const QString& kurzbez) { update(kurzbez); });
    }
    return false;
  }

  void update(const QString& kurzbez) const {
    const auto catalogue = session().find<Hgnamen>(Hgnamen::lief_kurz.is(kurzbez));
    if (!catalogue) throw Refusal("Der Katalog ist nicht eingetragen.");
    const auto access =
        session().rows<LiefGl>(LiefGl::lieferant.is((*catalogue)[Hgnamen::lief_lang]) && LiefGl::pfad != "").first();
    if (!access) throw Refusal("Für den Lieferanten ist kein Katalogordner eingetragen.");
    fetchHearingAidCatalogue(oSettings.PriceListUpdateAddress, (*catalogue)[Hgnamen::upfilename],
                             catalogueFolder(*access));
  }

  windows::CatalogueUpdateArguments arguments_;
};

}  // namespace

REGISTER_WINDOW(PriceListUpdate, windows::gplUpdate);
REGISTER_WINDOW(HearingAidCatalogueUpdate, windows::hglUpdate);

}  // namespace suppliers
