/*
 * Hands one customer to the slit-lamp camera's program as soon as the form is opened. `Init` looks
 * up the row by its number and `handOver` branches on the `CameraSystem` setting; each branch then
 * writes patient files, starts the program, or refuses with a message. The checks of a branch
 * stand before its first write, so a refused hand-over leaves the earlier patient files as they
 * were.
 */
#include "core/error.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "devices/cameras/rules/camera_files.h"
#include "frame/contracts/devices.h"
#include "frame/form.h"
#include "frame/message_box.h"

namespace devices {
namespace {

const QString noBirthDate = "Ohne gültigem Geburtsdatum ist ein Start der Kamerasoftware nicht möglich!";

/// Hands the customer to the slit-lamp camera's program that `CameraSystem` names. No window of its own.
class CameraStart : public Form {
 public:
  explicit CameraStart(const windows::CustomerOrder& shown)
      : Form({.name = "camerastart", .caption = "Kamera", .modal = true}), kd_nr_(shown.kd_nr) {}

 private:
  bool Init() override {
    // A number without a customer ends here without a message.
    const auto customer = session().find<Stamm>(Stamm::kd_nr == kd_nr_);
    if (customer) guarded([&] { handOver(*customer); });
    // False in every case, since the work is done by now and no window is to open.
    return false;
  }

  static QString patientFile(const QString& name) { return pathWithin(resolvePath(oSettings.CameraUrl), name); }

  static void handOver(const Row<Stamm>& customer) {
    switch (cameraSystem(oSettings.CameraSystem)) {
      case CameraSystem::OculusImagecam: return oculus(customer);
      case CameraSystem::EyeSuiteFile: return eyeSuiteFile(customer);
      case CameraSystem::EyeSuiteCommand: return eyeSuiteCommand(customer);
      // A setting that names no known system does nothing and tells nothing.
      case CameraSystem::Other: return;
    }
  }

  static void oculus(const Row<Stamm>& customer) {
    // The program must exist even when `CameraStart` is not 1 and only the files are wanted.
    if (findProgram({oSettings.CameraSoft}).isEmpty()) {
      return refuse("Das Programm: " + oSettings.CameraSoft + " ist nicht vorhanden.\r" +
                    "Start der Kamerasoftware daher nicht möglich!");
    }
    if (!customer[Stamm::gebdat].isValid()) return refuse(noBirthDate);
    const QByteArray lines =
        oculusPatientFile(customer, oSettings.KeratoGebdatYearLen, oSettings.topokennung == 1 ? "0" : "18");
    writeOculusPatientFiles(oSettings.CameraUrl, lines);
    // Started after both files are written: it gets no arguments, so the customer reaches it
    // through them alone.
    if (oSettings.CameraStart == 1) fRunExe(oSettings.CameraSoft, {}, WaitForEnd::Yes, oSettings.CameraPath);
  }

  static void eyeSuiteFile(const Row<Stamm>& customer) {
    // Without this check the file would carry 0 as year, month and day. No program is looked for,
    // because none is started here.
    if (!customer[Stamm::gebdat].isValid()) return refuse(noBirthDate);
    const std::optional<Folder::Entry> file = chosenFile(patientFile("patient.txt"), true);
    file->folder.write(file->name, eyeSuitePatientFile(customer));
    inform("Die Kundendaten wurden für " + oSettings.CameraSystem + " bereitgestellt!");
  }

  static void eyeSuiteCommand(const Row<Stamm>& customer) {
    // A failed start is told with its reason instead of leaving the form as an Error. No file is
    // written in this branch.
    try {
      startProgram(eyeSuiteCall(oSettings.CameraSoft, customer));
    } catch (const Error& error) {
      refuse("Fehler beim EyeSuite Start: " + error.message());
    }
  }

  qint64 kd_nr_;
};

}  // namespace

REGISTER_WINDOW(CameraStart, windows::camerastart);

}  // namespace devices
