/*
 * Fills a DeviceRead from the autorefractor named in the settings and registers that read under
 * "AUTOREFRAK". The model picks one route, and the first match ends the search: a device row, the
 * combined capture, the Visionix export, another registered model reader, then the built-in
 * capture formats. The failures told here leave their text in `read.message` and return false.
 */
#include "core/clock.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/frame/popdat.h"
#include "devices/autorefractors/rules/autorefractor_files.h"
#include "devices/hub/rules/capture_files.h"
#include "devices/hub/rules/device_folders.h"
#include "devices/search_strings/rules/shared_sources.h"

namespace devices {
namespace {

/// The customer's one export file; two or none are told.
bool visionix(DeviceRead& read) {
  // Cleared before the search, so a failed read leaves no earlier correction behind.
  read.values.clearFirstCorrection();
  const Cursor<Stamm> customer = read.session.fileselect<Stamm>();
  const QString surname = customer.eof() ? QString() : customer[Stamm::name].trimmed();
  const QString firstName = customer.eof() ? QString() : customer[Stamm::vorname].trimmed();
  const QStringList files = customerFiles(resolveFolder(oSettings.AutoUrl.trimmed()), surname, firstName, "xml").files;
  // No file, several files and bytes that are no XML all end in the same message.
  const auto measured = files.size() == 1 ? readVisionixExport(readChosenFile(files.front())) : std::nullopt;
  if (!measured) {
    read.message = noDataFor(surname, firstName);
    return false;
  }
  for (const Side side : bothSides) {
    // Member pointers address the same field in the export and in the target; only sphere,
    // cylinder and axis are copied.
    const EyeMembers& eye = eyeMembers(Pair::First, side);
    for (Decimal Measurement::*value : {eye.sphere, eye.cylinder, eye.axis}) read.values.*value = (*measured).*value;
  }
  read.values.cfer_naeh = read.values.cfer_naeh2 = defaultEntry(read.session, Popdat::br_art);
  read.values.messgeraet = "VISIONIX";
  read.values.xmlfilename = files.front();
  return true;
}

bool autorefrak(DeviceRead& read) {
  const QString model = oSettings.AutoSystem.trimmed();
  // A device row comes first and so wins over the built-in handling of the same name.
  if (const auto row = deviceRow(read.session, model, NameMatch::CaseSensitive))
    return readCaptureByRow(read, *row, resolvePath(oSettings.AutoPath.trimmed()), DefaultKind::Set);
  if (model.startsWith("NIDEK RT-5100 KOMBI")) return readCombinedCapture(read, model, "RM", DefaultKind::Set);
  if (model.startsWith("VISIONIX")) return visionix(read);
  if (const DeviceReader* reader = modelReaderFor("AUTOREFRAK", model)) return (*reader)(read);
  // Checked before the capture file is taken, so an unknown model is told as not connected.
  if (!isBuiltInAutorefractor(model)) {
    read.message = notConnected("AUTOREFRAK");
    return false;
  }
  const QDate day = today();
  return takeCaptureFile(read, model, resolvePath(oSettings.AutoPath.trimmed()),
                         [&](const QByteArray& bytes) { return readAutorefractorFile(model, bytes, day); });
}

}  // namespace

REGISTER_DEVICE_READER("AUTOREFRAK", autorefrak);

}  // namespace devices
