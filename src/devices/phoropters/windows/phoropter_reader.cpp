
/*
 * Serves the device read "PHOROPTER" by trying the ways to get a result in a fixed order and
 * stopping at the first that fits the trimmed `PhorSystem`. Models with a result file go to
 * `phoropterimport`; then come a device row of the same name, the combined NIDEK capture and the
 * HUVITZ CSV export. Whichever way is taken works on the same `DeviceRead`, and its answer is
 * passed on unchanged.
 */
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "devices/combined/rules/huvitz_export.h"
#include "devices/hub/rules/device_folders.h"
#include "devices/hub/rules/file_faults.h"
#include "devices/hub/rules/readers.h"
#include "devices/hub/windows/device_files.h"
#include "devices/phoropters/windows/phoropter_import.h"
#include "devices/search_strings/rules/shared_sources.h"

namespace devices {
namespace {

/// The unit's latest export in the folder `PhorPath`; the user picks one when there are several.
bool readhuvitzcdr3100(DeviceRead& read) {
  const QString setting = oSettings.PhorPath.trimmed();
  const QString folder = resolveFolder(setting);
  if (setting.isEmpty() || !chosenFolder(folder).has_value()) {
    read.message = "Das Verzeichnis '" + setting + "' ist nich vorhanden.";
    return false;
  }
  const QStringList files = filesWithExtension(folder, "csv");
  if (files.isEmpty()) {
    read.message = "Im Verzeichnis '" + setting + "' befinden sich keine passenden Dateien.";
    return false;
  }
  const QString file = chooseDeviceFile(folder, files, "csv");
  if (file.isEmpty()) return false;
  try {
    if (!readHuvitzExport(readChosenFile(file), read.values))
      throw FileFault({}, "enthält keine Messung des Phoropters HUVITZ CDR-3100");
  } catch (const FileFault& fault) {
    // The export is read straight into `read.values`, so a refusal must drop what an incomplete
    // read may have left in the first correction.
    read.values.clearFirstCorrection();
    refuseFile(read, file, fault);
    return false;
  }
  read.values.messgeraet = "HUVITZ CDR-3100";
  return true;
}

/// Reads the phoropter of this workstation into the first correction; the kind of glasses stays as it was.
bool phoropter(DeviceRead& read) {
  const QString model = oSettings.PhorSystem.trimmed();
  if (hasOwnResultFile(model)) return phoropterimport(read);
  // Cleared only after `phoropterimport` has been ruled out; when no later branch fits, the first
  // correction stays empty beside the message.
  read.values.clearFirstCorrection();
  if (const auto row = deviceRow(read.session, model, NameMatch::CaseSensitive))
    return readCaptureByRow(read, *row, resolvePath(oSettings.PhorPath.trimmed()), DefaultKind::Keep);
  // The prefix tests come after the row lookup, so a row found for the full model name wins over
  // them.
  if (model.startsWith("NIDEK RT-5100 KOMBI")) return readCombinedCapture(read, model, "RT", DefaultKind::Keep);
  if (model.startsWith("HUVITZ CDR-3100")) return readhuvitzcdr3100(read);
  read.message = notConnected("PHOROPTER");
  return false;
}

}  // namespace

REGISTER_DEVICE_READER("PHOROPTER", phoropter);

}  // namespace devices
