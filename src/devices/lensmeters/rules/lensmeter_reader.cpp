#include "core/settings.h"
#include "devices/hub/rules/capture_files.h"
#include "devices/lensmeters/rules/lensmeter_files.h"

namespace devices {
namespace {

bool scheitbrech(DeviceRead& read) {
  const QString model = oSettings.BrechSystem.trimmed();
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
