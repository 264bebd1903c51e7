/*
 * Reads the lensmeter named in the settings from one of three sources, tried in turn: a device
 * row, the combined Nidek capture, or a built-in model's file.
 */
#include "core/paths.h"
#include "core/settings.h"
#include "devices/hub/rules/capture_files.h"
#include "devices/lensmeters/rules/lensmeter_files.h"
#include "devices/search_strings/rules/shared_sources.h"

namespace devices {
namespace {

bool scheitbrech(DeviceRead& read) {
  const QString model = oSettings.BrechSystem.trimmed();
  // The row comes first, so one that bears a built-in model's name is used instead of the fixed
  // layout.
  if (const auto row = deviceRow(read.session, model, NameMatch::IgnoringCase))
    return readCaptureByRow(read, *row, resolvePath(oSettings.BrechPath.trimmed()), DefaultKind::Set);
  if (model.startsWith("NIDEK RT-5100 KOMBI")) return readCombinedCapture(read, model, "LM", DefaultKind::Set);
  if (!isBuiltInLensmeter(model)) {
    read.message = notConnected("SCHEITBRECH");
    return false;
  }
  return takeCaptureFile(read, model, lensmeterFile(model, oSettings.BrechPath),
                         [&](const QByteArray& bytes) { return readLensmeterFile(model, bytes); });
}

}  // namespace

REGISTER_DEVICE_READER("SCHEITBRECH", scheitbrech);

}  // namespace devices
