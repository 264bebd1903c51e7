#include "core/clock.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/optics/prtrefday.h"
#include "devices/eyesuite/rules/eyesuite_exchange.h"
#include "devices/hub/rules/device_folders.h"
#include "devices/hub/rules/pictures.h"
#include "devices/hub/rules/readers.h"
#include "devices/hub/windows/device_files.h"
#include "devices/refraction_units/windows/reading_entries.h"

namespace devices {
namespace {

/// Writes each eye's picture under the reading's name; a path is kept only for a picture that was written.
void storePictures(DeviceRead& read, const EyeSuitePictures& pictures, const PictureOwner& owner) {
  for (const auto& [bytes, side, member] : {std::tuple{&pictures.right, "R", &Measurement::re_img},
                                            std::tuple{&pictures.left, "L", &Measurement::li_img}}) {
    read.values.*member = QString();
    if (!bytes->isEmpty()) keepPicture(imagestringcopy(*bytes, side, owner, "TOPO"), side, read.values, read.notices);
  }
}

/// Entry, thicknesses and topometry are stored together or not at all.
void storeReading(DeviceRead& read, const EyeSuitePictures& pictures) {
  Transaction transaction{read.session};
  const QString refday_nr = appendReadingEntry(read);
  if (refday_nr.isEmpty()) return;
  keepThicknessInMillimetres(read.session, refday_nr, read.values);
  const Row<Prtrefday> entry = read.session.find<Prtrefday>(Prtrefday::refday_nr == refday_nr).value();
  storePictures(read, pictures, readingPictures(entry[Prtrefday::kd_nr], entry[Prtrefday::lf_nr], read.values));
  appendTopometry(read, refday_nr);
  transaction.commit();
}

/// The biometry export in the autorefractor's folder: a refraction entry with axial lengths and corneal thicknesses,
/// and a topometry record with the keratometry and a picture of each eye.
bool importeyesuite(DeviceRead& read) {
  std::optional<EyeSuitePictures> pictures;
  return importDeviceFile(read, {.folder = resolveFolder(oSettings.AutoUrl.trimmed()),
                                 .refused = "ist keine Messung von EyeSuite",
                                 .read =
                                     [&](const QByteArray& bytes) {
                                       Measurement& v = read.values;
                                       pictures = readEyeSuiteExport(bytes, v);
                                       if (!pictures) return false;
                                       v.refart = "Objektive Refraktion";
                                       v.refmit = "Refraktometer";
                                       return true;
                                     },
                                 .store =
                                     [&] {
                                       if (read.intoEntry) storeReading(read, *pictures);
                                     }});
}

}  // namespace

REGISTER_MODEL_READER("AUTOREFRAK", "EYE SUITE", importeyesuite);

}  // namespace devices
