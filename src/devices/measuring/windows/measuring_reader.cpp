#include "core/clock.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "devices/hub/rules/device_folders.h"
#include "devices/hub/rules/readers.h"
#include "devices/hub/windows/device_files.h"
#include "devices/measuring/rules/oma_file.h"
#include "devices/search_strings/rules/device_rows.h"
#include "frame/message_box.h"

// Centring and measuring systems that leave their result in a file.

namespace devices {
namespace {

/// The one OMA file in `MesUrl`, or the one the user picks among several.
bool importvisioffice(DeviceRead& read) {
  const QString folder = resolveFolder(oSettings.MesUrl.trimmed());
  const QStringList files = filesWithExtension(folder, "oma");
  if (files.isEmpty()) {
    warn(noDataFor(read.session));
    return false;
  }
  const QString file = chooseDeviceFile(folder, files, "oma");
  if (file.isEmpty()) return false;
  readOmaFile(readFile(file), read.values);
  const QDateTime moment = now();
  read.values.datum = moment.date();
  read.values.uhrzeit = moment.time().toString("HH:mm:ss");
  read.values.refart = "Objektive Refraktion";
  read.values.refmit = "Refraktometer";
  read.values.xmlfilename = file;
  offerToDelete(file);
  return true;
}

/// Reads this workstation's measuring system: by its device row, else by the built-in readers.
bool messystem(DeviceRead& read) {
  read.values.clearFirstCorrection();
  const QString system = oSettings.MesSystem.trimmed();
  if (const auto row = deviceRow(read.session, system, NameMatch::IgnoringCase)) {
    const QString file = read.file.isEmpty() ? oSettings.MesPath.trimmed() : read.file;
    return readFileByRow(*row, resolvePath(file), Cut::Separated, read);
  }
  if (const DeviceReader* reader = modelReaderFor("MESSYSTEM", system, Qt::CaseInsensitive)) return (*reader)(read);
  const QString model = system.toUpper();
  if (model == "VISIOFFICE" || model == "VISIOOFFICE") {
    if (!importvisioffice(read)) return false;
    takeVisiofficeRefraction(read.values);
    read.values.messgeraet = "VISIOFFICE";
    return true;
  }
  if (model == "VOX") return importvisioffice(read);
  read.message = notConnected("MESSYSTEM");
  return false;
}

}  // namespace

REGISTER_DEVICE_READER("MESSYSTEM", messystem);

}  // namespace devices
