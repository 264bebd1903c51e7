#include <QFile>

#include "core/files.h"
#include "core/settings.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/frame/popdat.h"
#include "devices/hub/rules/readers.h"
#include "devices/lensmeters/rules/lensmeter_files.h"

namespace devices {
namespace {

/// Reads the lensmeter of this workstation. With no capture file, or none with a measurement, nothing is taken over.
bool scheitbrech(DeviceRead& read) {
  read.values.clearFirstCorrection();
  const QString model = oSettings.BrechSystem.trimmed();
  if (!isBuiltInLensmeter(model)) {
    read.message = notConnected("SCHEITBRECH");
    return false;
  }
  const QString file = lensmeterFile(model, oSettings.BrechPath);
  const QByteArray bytes = QFile::exists(file) ? readFile(file) : QByteArray();
  const auto reading = bytes.isEmpty() ? std::nullopt : readLensmeterFile(model, bytes);
  if (!reading) {
    read.message = "Es liegen keine Messwerte des Scheitelbrechwertmessers " + model + " vor" +
                   (file.isEmpty() ? QString(".") : " (" + file + ").");
    return false;
  }
  for (const Side side : bothSides) {
    const EyeMembers& eye = eyeMembers(Pair::First, side);
    for (Decimal Measurement::*value : {eye.sphere, eye.cylinder, eye.axis, eye.pd, eye.addition})
      read.values.*value = reading->values.*value;
  }
  read.values.cfer_naeh = read.values.cfer_naeh2 = defaultEntry(read.session, Popdat::br_art);
  read.values.messgeraet = model;
  if (reading->trimmed) writeFileWhole(file, *reading->trimmed);
  return true;
}

}  // namespace

REGISTER_DEVICE_READER("SCHEITBRECH", scheitbrech);

}  // namespace devices
