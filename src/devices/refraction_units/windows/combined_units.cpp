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
  return importDeviceFile(read, {.folder = resolveFolder(oSettings.KombiUrl.trimmed()),
                                 .whenNone = [] { return QString("Es Sind keine Daten vorhanden."); },
                                 .read =
                                     [&](const QByteArray& bytes) {
                                       return readRefractometerFile(device, bytes, now(), decimalSeparator(),
                                                                    read.values);
                                     },
                                 .stampsDay = false,
                                 .store =
                                     [&] {
                                       if (!read.intoEntry) return;
                                       const QString entry = appendReadingEntry(read);
                                       if (!entry.isEmpty()) appendTopometry(read, entry);
                                     }});
}

}  // namespace

REGISTER_MODEL_READER("KOMBISYSTEM", "TOPCON KR-1",
                      [](DeviceRead& read) { return importRefractometer(read, Refractometer::TopconKr1); });
REGISTER_MODEL_READER("KOMBISYSTEM", "NIDEK ARK-1",
                      [](DeviceRead& read) { return importRefractometer(read, Refractometer::NidekArk1); });
// iCom Mobile's results come through the customer menu; here there is nothing to take over.
REGISTER_MODEL_READER("KOMBISYSTEM", "ICOMMOBILE", [](DeviceRead&) { return false; });

}  // namespace devices
