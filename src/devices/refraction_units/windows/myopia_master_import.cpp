
#include "core/clock.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/tables/customers/stamm.h"
#include "devices/hub/rules/device_folders.h"
#include "devices/hub/windows/device_files.h"
#include "devices/refraction_units/rules/myopia_master_file.h"
#include "devices/refraction_units/windows/reading_entries.h"
#include "frame/message_box.h"

namespace devices {
namespace {

ExpectedPatient shownPatient(Session& session) {
  const Cursor<Stamm> customer = session.fileselect<Stamm>();
  if (customer.eof()) return {};
  return {customer[Stamm::kd_nr], customer[Stamm::name], customer[Stamm::vorname]};
}

/// The subjective refraction in the place of the objective one, for its own entry.
Measurement subjectiveReading(Measurement values) {
  values.nr_sph = values.nr_sph_subj;
  values.nr_cyl = values.nr_cyl_subj;
  values.nr_ax = values.nr_ax_subj;
  values.nl_sph = values.nl_sph_subj;
  values.nl_cyl = values.nl_cyl_subj;
  values.nl_ax = values.nl_ax_subj;
  values.refart = "Subjektive Refraktion";
  return values;
}

/// The keratometry belongs to the entry written last, which the refraction window then shows with its topometry.
void storeEntries(DeviceRead& read) {
  QString last = appendReadingEntry(read);
  if (last.isEmpty()) return;
  if (hasSubjectiveValues(read.values)) {
    Measurement subjective = subjectiveReading(read.values);
    DeviceRead second{subjective, read.session, read.file, true};
    last = appendReadingEntry(second);
  }
  appendTopometry(read, last);
}

/// The customer's examination from the export in the autorefractor's folder: an objective entry, a subjective one
/// when it has subjective values, and the keratometry.
bool importmyopiamaster(DeviceRead& read) {
  const QString folder = resolveFolder(oSettings.AutoUrl.trimmed());
  const QString file = chooseDeviceFile(folder, filesWithExtension(folder, "json"), "json");
  if (file.isEmpty()) return false;
  const std::optional<Folder::Entry> found = chosenFile(file);
  if (!found || !found->folder.hasFile(found->name)) {
    read.message = "Datei: \r" + file + "\rkonnte nicht geöffnet werden!";
    return false;
  }
  const MyopiaMasterRead result =
      readMyopiaMaster(found->folder.read(found->name), shownPatient(read.session), read.values);
  if (result != MyopiaMasterRead::Read) {
    // Said here rather than through the hub, which would still offer its empty values to an order.
    const QString refusal = myopiaMasterRefusal(result, file);
    result == MyopiaMasterRead::OtherCustomer ? inform(refusal, "Info") : refuse(refusal);
    return false;
  }
  Measurement& v = read.values;
  v.datum = today();
  v.uhrzeit = timeText();
  v.refart = "Objektive Refraktion";
  v.refmit = "Refraktometer";
  v.re_mw = v.li_mw = oSettings.MessWinkel;
  v.xmlfilename = file;
  if (read.intoEntry) storeEntries(read);
  offerToDelete(file);
  return true;
}

}  // namespace

REGISTER_MODEL_READER("AUTOREFRAK", "OCULUS MYOPIA MASTER", importmyopiamaster);

}  // namespace devices
