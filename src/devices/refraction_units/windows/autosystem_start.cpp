/*
 * Writes the customer's data into two files for the autorefractor's program and can then run that
 * program. Init acts for a single configured system, and handOver checks the program, the birth
 * date and the folder before it writes, so a refusal at one of these checks leaves both files as
 * they were.
 */
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "devices/refraction_units/rules/oculus_patient.h"
#include "frame/contracts/devices.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "platform/programs.h"

namespace devices {
namespace {

/// Hands the customer to the autorefractor's program through its two patient files, and starts the program when
/// the workstation says so. No window of its own.
class AutosystemStart : public Form {
 public:
  explicit AutosystemStart(const windows::CustomerOrder& shown)
      : Form({.name = "autosystemstart", .caption = "Autorefraktometer", .modal = true}), kd_nr_(shown.kd_nr) {}

 private:
  bool Init() override {
    // Blanks at the edges and upper or lower case in the setting do not matter: " Oculus Myopia
    // Master " matches as well.
    if (oSettings.AutoSystem.trimmed().toUpper() != "OCULUS MYOPIA MASTER") return false;
    const auto customer = session().find<Stamm>(Stamm::kd_nr == kd_nr_);
    if (customer) guarded([&] { handOver(*customer); });
    return false;
  }

  static void handOver(const Row<Stamm>& customer) {
    const QString program = oSettings.AutoSoftware.trimmed();
    // Required even when AutoStart is off and the program would not be run from here.
    if (findProgram({program}).isEmpty())
      return refuse("Das Programm: " + program + " ist nicht vorhanden.\rStart der AutoSoftware daher nicht möglich!");
    if (!customer[Stamm::gebdat].isValid()) return refuse(oculusNoBirthDate);
    // Built once, so both files get the same bytes.
    const QByteArray patient = oculusPatient(
        customer, {.fourDigitYear = oSettings.KeratoGebdatYearLen == 4, .zeroIdentifier = oSettings.topokennung == 1});
    const QString folder = resolveFolder(oSettings.AutoPath.trimmed());
    if (folder.isEmpty()) return refuse("Für " + oSettings.AutoSystem + " ist kein Austauschordner eingestellt.");
    for (const char* name : {"default.pat", "defaulx.pat"}) {
      const std::optional<Folder::Entry> file = chosenFile(folder + name, true);
      file->folder.write(file->name, patient);
    }
    // Comes after both writes, so the program starts with this customer's files in place.
    if (oSettings.AutoStart == 1) fRunExe(program, {}, WaitForEnd::Yes, oSettings.AutoPath.trimmed());
  }

  qint64 kd_nr_;
};

}  // namespace

REGISTER_WINDOW(AutosystemStart, windows::autosystemstart);

}  // namespace devices
