#include "core/clock.h"
#include "core/files.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "devices/hub/rules/device_folders.h"
#include "devices/hub/windows/device_files.h"
#include "devices/refraction_units/rules/refractometer_files.h"
#include "devices/refraction_units/windows/reading_entries.h"

namespace devices {
namespace {

/// The unit's one XML result in its exchange folder, or the one the user picks; into the refraction window as an
/// entry of its own with its topometry.
bool importRefractometer(DeviceRead& read, Refractometer device) {
  const QString folder = resolveFolder(oSettings.KombiUrl.trimmed());
  const QStringList files = filesWithExtension(folder, "xml");
  if (files.isEmpty()) {
    read.message = "Es Sind keine Daten vorhanden.";
    return false;
  }
  const QString file = chooseDeviceFile(folder, files, "xml");
  if (file.isEmpty()) return false;
  if (!readRefractometerFile(device, readFile(file), now(), decimalSeparator(), read.values)) {
    read.message = "Die Datei " + file + " enthält keine Messung; es wurde nichts übernommen.";
    return false;
  }
  read.values.xmlfilename = file;
  if (read.intoEntry) {
    const QString entry = appendReadingEntry(read);
    if (!entry.isEmpty()) appendTopometry(read, entry);
  }
  offerToDelete(file);
  return true;
}

}  // namespace

REGISTER_MODEL_READER("KOMBISYSTEM", "TOPCON KR-1",
                      [](DeviceRead& read) { return importRefractometer(read, Refractometer::TopconKr1); });
REGISTER_MODEL_READER("KOMBISYSTEM", "NIDEK ARK-1",
                      [](DeviceRead& read) { return importRefractometer(read, Refractometer::NidekArk1); });
// iCom Mobile's results come through the customer menu; here there is nothing to take over.
REGISTER_MODEL_READER("KOMBISYSTEM", "ICOMMOBILE", [](DeviceRead&) { return false; });

}  // namespace devices
