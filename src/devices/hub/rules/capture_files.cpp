#include "devices/hub/rules/capture_files.h"

#include "core/shop_folders.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/frame/popdat.h"
#include "devices/hub/rules/file_faults.h"

namespace devices {

bool takeCaptureFile(DeviceRead& read, const QString& model, const QString& file, const CaptureFormat& format) {
  read.values.clearFirstCorrection();
  const std::optional<Folder::Entry> found = chosenFile(file);
  if (!found || !found->folder.hasFile(found->name)) {
    read.message = "Gesuchte Datei ist nicht vorhanden!\n" + (file.isEmpty() ? model : file);
    return false;
  }
  const QByteArray bytes = found->folder.read(found->name);
  std::optional<CaptureReading> reading;
  try {
    if (!bytes.isEmpty()) reading = format(bytes);
  } catch (const FileFault& fault) {
    refuseFile(read, file, fault);
    return false;
  }
  if (!reading) {
    read.message = "Die Datei " + file + " enthält keine Messung des Geräts " + model + ".";
    return false;
  }
  Measurement& values = read.values;
  const Measurement& measured = reading->values;
  for (const Side side : bothSides) {
    const EyeMembers& eye = eyeMembers(Pair::First, side);
    for (Decimal Measurement::*value : {eye.sphere, eye.cylinder, eye.axis, eye.pd, eye.addition})
      values.*value = measured.*value;
  }
  for (Decimal Measurement::*value :
       {&Measurement::nr_hor, &Measurement::nl_hor, &Measurement::nr_ver, &Measurement::nl_ver, &Measurement::nr_ach,
        &Measurement::nl_ach, &Measurement::nr_ach2, &Measurement::nl_ach2})
    values.*value = measured.*value;
  values.keratomess = measured.keratomess;
  values.cfer_naeh = values.cfer_naeh2 = defaultEntry(read.session, Popdat::br_art);
  values.messgeraet = model;
  if (reading->trimmed) {
    read.whenTaken.push_back([file, bytes, trimmed = *reading->trimmed] { replaceReadPart(file, bytes, trimmed); });
  }
  return true;
}

}  // namespace devices
