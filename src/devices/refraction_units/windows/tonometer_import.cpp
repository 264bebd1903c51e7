/*
 * Reads one tonometer result and, when the reading goes into an entry, puts its pressures,
 * thicknesses and pictures into the current refraction entry. The import hands its steps to
 * importDeviceFile as callbacks that share `reading`: the read step fills it, and the store step
 * relies on it. storeReading then has the pictures copied by storedPicture and writes the entry in
 * one transaction.
 */
#include "core/clock.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/tables/optics/prtrefday.h"
#include "devices/hub/rules/device_folders.h"
#include "devices/hub/rules/pictures.h"
#include "devices/hub/rules/readers.h"
#include "devices/hub/rules/transfers.h"
#include "devices/hub/windows/device_files.h"
#include "devices/refraction_units/rules/tonoref_file.h"

namespace devices {
namespace {

/// The picture's copy in the store, named by this reading; the source path when there is nothing to copy or the
/// copy failed, which is told among `notices`.
QString storedPicture(const QString& folder, const QString& name, const QString& side, const PictureOwner& owner,
                      QStringList& notices) {
  // A result without a picture for this side leaves the field empty instead of storing a bare
  // folder path.
  if (name.isEmpty()) return {};
  const QString source = pathWithin(folder, name);
  // A missing source and a failed copy both end at the source path below, but only the failed copy
  // adds a notice.
  if (hasChosenFile(source)) {
    const PictureCopy copy = imagecopy(source, side, owner, "Tonometer");
    if (copy.error.isEmpty()) return copy.relativePath;
    notices.push_back(copy.error);
  }
  // The stored path is built from the setting in upper case, while the folder searched for the
  // picture comes from the setting as written.
  return tonorefPictureFolder(oSettings.TonoMeterUrl.trimmed().toUpper()) + name;
}

void storeReading(DeviceRead& read, const TonorefReading& reading) {
  const Cursor<Prtrefday> entry = currentOrNewEntry(read.session);
  if (entry.eof()) return;
  const PictureOwner owner = readingPictures(entry[Prtrefday::kd_nr], entry[Prtrefday::lf_nr], read.values);
  const QString pictures = resolveFolder(tonorefPictureFolder(oSettings.TonoMeterUrl.trimmed()));
  takePressures(read.values, entry);
  // The right picture is handled before the left, so notices about failed copies come in that
  // order too.
  entry.assign({Prtrefday::re_img.to(storedPicture(pictures, reading.r_picture, "R", owner, read.notices)),
                Prtrefday::li_img.to(storedPicture(pictures, reading.l_picture, "L", owner, read.notices)),
                Prtrefday::re_pachavg.to(reading.re_pachavg), Prtrefday::li_pachavg.to(reading.li_pachavg)});
  // Opened after the pictures are copied, so the transaction spans the table update and not the
  // file work.
  Transaction transaction{read.session};
  entry.newtableupdate();
  transaction.commit();
  read.storedItself = true;
}

/// The pressures, thicknesses and pachymetry pictures of one result into the current refraction entry; into an
/// order the pressures alone have no place.
bool importnidektonorefnt530p(DeviceRead& read) {
  // Declared outside the callbacks because the store step needs the pictures and thicknesses,
  // which the read step does not put into read.values.
  std::optional<TonorefReading> reading;
  return importDeviceFile(read, {.folder = resolveFolder(oSettings.TonoMeterUrl.trimmed()),
                                 .whenNone = [&] { return noDataFor(read.session); },
                                 .read =
                                     [&](const QByteArray& bytes) {
                                       reading = readTonorefFile(bytes, decimalSeparator());
                                       // An unreadable file ends here, before this step has
                                       // changed read.values.
                                       if (!reading) return false;
                                       Measurement& v = read.values;
                                       v.einheit = reading->einheit;
                                       // The result has one time, which is used for both eyes.
                                       v.r_text = v.l_text = reading->time;
                                       v.r_druck = reading->r_druck;
                                       v.l_druck = reading->l_druck;
                                       v.refart = "Augendruck";
                                       v.refmit = "Tonometer";
                                       return true;
                                     },
                                 .keepsFileName = false,
                                 .store =
                                     [&] {
                                       // Set outside the condition, so it also holds for a reading
                                       // that does not go into an entry.
                                       read.pressuresOnly = true;
                                       // Dereferencing `reading` requires that the read step has
                                       // succeeded before.
                                       if (read.intoEntry) storeReading(read, *reading);
                                     }});
}

}  // namespace

REGISTER_MODEL_READER("TONOMETER", "NIDEK TONOREF NT-530P", importnidektonorefnt530p);

}  // namespace devices
