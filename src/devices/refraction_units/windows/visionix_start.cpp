/*
 * Writes the patient file of one customer and then ends without showing a window. Init looks the
 * customer up by number and passes the row to handOver, which either refuses with a reason or
 * writes the file and confirms it. The settings supply the folder and the system name used in the
 * messages.
 */
#include "core/clock.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/variants.h"
#include "devices/refraction_units/rules/visionix_patient.h"
#include "frame/contracts/devices.h"
#include "frame/form.h"
#include "frame/message_box.h"

namespace devices {
namespace {

/// Hands the customer to the Visionix unit through its patient file. No window of its own.
class VisionixStart : public Form {
 public:
  explicit VisionixStart(const windows::CustomerOrder& shown)
      : Form({.name = "visionixstart", .caption = "VISIONIX", .modal = true}), kd_nr_(shown.kd_nr) {}

 private:
  bool Init() override {
    const auto customer = session().find<Stamm>(Stamm::kd_nr == kd_nr_);
    // A number without a customer record ends quietly: nothing is written and no message appears.
    if (customer) guarded([&] { handOver(*customer); });
    return false;
  }

  static void handOver(const Row<Stamm>& customer) {
    // Checked before the folder, so a customer without a valid birth date gets this refusal even
    // when no folder is set.
    if (!customer[Stamm::gebdat].isValid()) return refuse(visionixNoBirthDate);
    const QString folder = resolveFolder(oSettings.KombiPath.trimmed());
    if (folder.isEmpty()) return refuse("Für " + oSettings.KombiSystem + " ist kein Austauschordner eingestellt.");
    const std::optional<Folder::Entry> file = chosenFile(folder + "/" + visionixPatientFile, true);
    file->folder.write(file->name, visionixPatient(customer, now(), isFirm("ELMSKOR")));
    inform("Die Kundendaten wurden für " + oSettings.KombiSystem + " bereitgestellt!");
  }

  qint64 kd_nr_;
};

}  // namespace

REGISTER_WINDOW(VisionixStart, windows::visionixstart);

}  // namespace devices
