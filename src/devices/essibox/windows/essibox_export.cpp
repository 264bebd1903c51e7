
#include "devices/essibox/rules/essibox_export.h"
#include "core/clock.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "frame/contracts/devices.h"
#include "frame/form.h"
#include "frame/message_box.h"

namespace devices {
namespace {

/// A folder of the ESSIBox's exchange; an empty setting stands for the program's folder.
QString exchangeFolder(const QString& setting) {
  const QString folder = resolvePath(setting.trimmed());
  return folder.isEmpty() ? programPath() : folder;
}

/// Writes the ESSIBox document of a customer, with or without prescription, and announces the customer to the
/// companion program. The ESSIBox always works with the second combined unit's folders. No window of its own.
class EssiboxExportForm : public Form {
 public:
  explicit EssiboxExportForm(const windows::EssiboxExport& request)
      : Form({.name = "exportessibox", .caption = "ESSIBox", .modal = true}), request_(request) {}

 private:
  bool Init() override {
    guarded([this] { exportessibox(); });
    return false;
  }

  void exportessibox() {
    const auto source = essiboxSource(session(), request_.source, request_.number, request_.withData);
    if (!source) return inform("Es wurde kein Auftrag gefunden, \rdaher kein Export für EssiBox möglich!", "Info");
    const QString templatePath = pathWithin(resolvePath(oSettings.VidIZaviduvedePath.trimmed()),
                                            "essibox\\" + essiboxTemplateName(source->prescription.has_value()));
    if (!hasChosenFile(templatePath)) {
      return inform("Die Datei: " + QDir::toNativeSeparators(templatePath) + "\rwurde nicht gefunden!", "Info");
    }
    const QDateTime at = now();
    const QString document = pathWithin(exchangeFolder(oSettings.KombiUr2), essiboxDocumentName(at));
    const QByteArray filled = fillEssiboxTemplate(readChosenFile(templatePath), *source, at);
    const std::optional<Folder::Entry> file = chosenFile(document, true);
    file->folder.write(file->name, filled);
    essiboxstart(source->customer);
    inform("Daten wurden an die Essibox in die Datei\r" + QDir::toNativeSeparators(document) + "\rübergeben", "Info");
  }

  /// The handshake folder is read from the workstation's file at every hand-over: the companion may have moved it.
  static void essiboxstart(const Row<Stamm>& customer) {
    const QString folder = localIni().value("Defaults", "KombiPat2").trimmed().left(99);
    IniFile(*chosenFile(pathWithin(exchangeFolder(folder), "InterfaceControl.ini"), true))
        .write("ESSIBox", essiboxSection(customer));
  }

  windows::EssiboxExport request_;
};

}  // namespace

REGISTER_WINDOW(EssiboxExportForm, windows::exportessibox);

}  // namespace devices
