/*
 * Connects the desktop to files and windows of other programs for the shown customer or order. The
 * entry points take their folders from the settings, or a key from the shown records, and pass the
 * result on to a window; an empty or false result means that there was nothing to fetch or that
 * the user gave up. Both device imports go through `desk.opener`, so that the edit mode is settled
 * around their windows.
 */
#include "desktop/shell/windows/outside_data.h"

#include "core/files.h"
#include "core/folder.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "frame/contracts/devices.h"

namespace desktop {
namespace {

QString earlierDataKey(const Desktop& desk, const QString& fieldName) {
  // A hearing-aid order is asked first, for whatever field is named, so here even "customerid" is
  // read from the order's record.
  if (desk.kind() == OrderKind::HearingAids)
    return desk.hgauftr.record().value(fieldName.trimmed()).as<QString>().trimmed();
  if (!desk.order() || sameText(fieldName, u"customerid")) return desk.stamm[Stamm::customerid].trimmed();
  // For the other kinds any further field name gives an empty key, which `custpopsicht` reports as
  // no data.
  return sameText(fieldName, u"guid") ? desk.head()[OrderHead::guid] : QString();
}

/// Empty unless the user chooses a file that no other program is writing.
QString getfileopen(const QString& storedFolder, const QString& extension, const QString& title) {
  const QString folder = resolveFolder(storedFolder.trimmed());
  if (folder.isEmpty() || !chosenFolder(folder)) {
    warn(NODIRECTOTY_LOC);
    return {};
  }
  const QString file =
      chooseFile(title, QString("Messdaten (*.%1 *.%2)").arg(extension, extension.toUpper()), folder, "Öffnen");
  if (file.isEmpty() || !hasChosenFile(file)) return {};
  if (isChosenFileFree(file)) return file;
  waitwindow("Datenquelle bereits geöffnet", Wait::Nowait);
  return {};
}

}  // namespace

bool pdsmerge(Desktop& desk, const QString& table) {
  // Open edits are settled before the import window appears, because `seek` changes the shown
  // customer afterwards.
  if (!desk.editing.checkexit() || isBlank(oSettings.CSPPath)) return false;
  const auto kd_nr = DoFormRetVal(windows::pds, {table, oSettings.ShopNumber, resolvePath(oSettings.CSPPath)});
  if (!kd_nr || !desk.navigation.seek(*kd_nr)) return false;
  if (auto* street = desk.window.findChild<QWidget*>("txtstrasse")) street->setFocus();
  return true;
}

void custpopsicht(Desktop& desk, const QString& caption, const QString& fieldName, int kind) {
  const QString key = earlierDataKey(desk, fieldName);
  if (key.isEmpty()) return inform("Es sind keine Daten vorhanden", "Info");
  DoForm(windows::allshow, {kind, key, caption});
}

QString messysvisioimport(qint64 kd_nr) {
  const QString path = resolveFolder(oSettings.MesUrl.trimmed());
  const std::optional<Folder> folder = path.isEmpty() ? std::nullopt : chosenFolder(path);
  if (!folder) {
    informBriefly("Pfad " + oSettings.MesUrl.trimmed() + " nicht vorhanden!", 5000);
    return {};
  }
  // For customer 4711 this is "MeasureToPms_4711.oma"; if it exists, no dialog appears. The dialog
  // comes only when other files of this pattern lie in the folder.
  const QString own = QString("MeasureToPms_%1.oma").arg(kd_nr);
  if (folder->hasFile(own)) return pathWithin(path, own);
  if (folder->files({"MeasureToPms_*.oma"}).isEmpty()) return {};
  return chooseFile("Messung auswählen", "OMA Messung (m*.oma M*.oma);;Alle Dateien (*.*)", path);
}

void messysimport(Desktop& desk) {
  // Forgotten first, so that a cancelled import leaves no earlier file behind for the next save to
  // delete.
  desk.cFileCzc.clear();
  const QString file = getfileopen(oSettings.MesPath, "czc", "Importdatei auswählen");
  // The file is chosen before the edit mode begins, so cancelling the dialog does not start one.
  if (file.isEmpty() || !desk.editing.auftragenable()) return;
  const windows::DeviceImport request{.target = desk.order(), .session = &desk.session, .file = file};
  // No answer counts as not imported, and the file is then not marked for deletion.
  if (desk.opener.oappdoform(windows::messysimport, request).value_or(false)) desk.cFileCzc = file;
}

void kergraphimport(Desktop& desk) {
  const windows::DeviceImport request{.target = desk.order(), .session = &desk.session};
  // No answer from the window stays silent; only true and false get a message.
  if (const auto found = desk.opener.oappdoform(windows::kergraphimport, request))
    inform(*found ? "Daten wurden importiert!" : "Keine Daten zum Import vorhanden!", "Info");
}

}  // namespace desktop
