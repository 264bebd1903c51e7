/*
 * Builds the menu entries that pass the shown customer to devices, a vision profile service and
 * outside programs. Settings and firm decide which entries appear, and the system name in the
 * settings picks the receiver once an entry is chosen. The data travels through a window opened
 * with DoForm, through a hand-over file, or through an export made just before a program starts.
 * The actions hold the desktop by reference, so it has to outlive the menu.
 */
#include "desktop/commands/windows/hand_over_menu.h"

#include <QScopeGuard>

#include "core/paths.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "core/variants.h"
#include "desktop/commands/rules/hand_over.h"
#include "desktop/commands/windows/devices.h"
#include "desktop/commands/windows/shown.h"
#include "frame/contracts/devices.h"
#include "platform/programs.h"

namespace desktop {
namespace {

// With the window as a template argument, each instance is an ordinary function whose address fits
// the pointer that deviceEntries() takes.
template <const windows::HandOver& device>
void sendTo(Desktop& desk) {
  DoForm(device, shown(desk));
}

void sendToCentringSystem(Desktop& desk) {
  if (!desk.order()) return;
  if (desk.kind() != OrderKind::Spectacles) {
    return refuse("Zur Zeit ist die Übergabe von Daten an ein Messsystem nur mit angezeigtem Brillenauftrag möglich.");
  }
  // Trimmed and in upper case, so that a setting of " Vox " still meets "VOX" below.
  const QString system = oSettings.MesSystem.trimmed().toUpper();
  const qint64 lf_nr = desk.order().lf_nr;
  // Made before the system is looked at, so umsjobholen runs for every system, even those that get
  // shown(desk) or a file instead.
  const windows::CentringJob job{desk.kd_nr(), lf_nr, umsjobholen(desk.session, lf_nr), &desk.session};
  if (system == "VOX" || system == "VISIOFFICE") {
    DoForm(system == "VOX" ? windows::voxstart : windows::visiofficestart, job);
  } else if (system == "VISUREAL" || system == "IMPRESIONIST") {
    DoForm(windows::visurealstart, job);
  } else if (system == "ICOM") {
    DoForm(windows::icomstart, shown(desk));
  } else if (system == "VISUCONSULT") {
    writeHandOverFile(oSettings.MesPath, desk.stamm.row(), HandOverRequest::TakeCustomer);
  } else if (system != "VISIONIX") {
    // It takes no customer from us.
    inform("Kein Messsystem eingestellt!");
  }
}

void sendToAutorefractor(Desktop& desk) {
  if (!sameText(oSettings.AutoSystem, u"OCULUS MYOPIA MASTER")) return;
  sendTo<windows::autosystemstart>(desk);
  desk.editing.checkexit();
}

void sendToKeratometer(Desktop& desk) {
  desk.attention = "Keratograph Software läuft, ...";
  // Clears the notice on every way out, also when opening the window throws.
  const auto hide = qScopeGuard([&desk] { desk.attention.clear(); });
  desk.window.RefreshForm();
  sendTo<windows::kergraphstart>(desk);
}

/// The ESSIBox takes the customer alone from the menu, whichever of the two units names it.
void sendToEssibox(Desktop& desk) { DoForm(windows::exportessibox, {"STAMM", QString::number(desk.kd_nr()), false}); }

void sendToCombinedUnit(Desktop& desk) {
  // Units that differ only in their window. The keys are in upper case because the looked-up name
  // is too; units that need a file or other arguments are handled before the look-up.
  static const std::map<QString, windows::HandOver> units{{"CNXT", windows::cnxtstart},
                                                          {"TOPCON HARMONY", windows::harmonystart},
                                                          {"VISIONIX", windows::visionixstart},
                                                          {"ICOM", windows::icomstart}};
  const QString system = oSettings.KombiSystem.trimmed().toUpper();
  if (system == "VISUCONSULT" || system == "ICOMMOBILE") {
    writeHandOverFile(oSettings.KombiPath, desk.stamm.row(), HandOverRequest::TakeCustomer);
  } else if (system == "ESSIBOX") {
    sendToEssibox(desk);
  } else if (units.contains(system)) {
    DoForm(units.at(system), shown(desk));
  }
}

// Pointers to members instead of values: the table can be constant, while the settings themselves
// are read when the menu is built or an entry is chosen.
struct OutsideProgram {
  QString Settings::*caption, Settings::*folder, Settings::*file;
};
constexpr OutsideProgram outsidePrograms[] = {{&Settings::exetitel01, &Settings::exe01path, &Settings::exe01programm},
                                              {&Settings::exetitel02, &Settings::exe02path, &Settings::exe02programm},
                                              {&Settings::exetitel03, &Settings::exe03path, &Settings::exe03programm}};

void start(const OutsideProgram& program, const Row<Stamm>& customer) {
  const QString folder = oSettingSeek(program.folder);
  // No separator is put in between, so the folder setting has to end with one: "D:\tools\" and
  // "run.exe" give "D:\tools\run.exe".
  const QString file = folder + oSettingSeek(program.file);
  if (!hasChosenFile(resolvePath(file))) {
    return inform("Das Programm: " + file + " ist nicht vorhanden!\nDas Programm kann daher nicht audgeführt werden.",
                  "Info");
  }
  // The customer's data has to be written before the program starts. Without a folder setting it
  // goes to our own program folder. If chosenFolder yields nothing, value() throws and the program
  // is not started.
  exportbasic(customer, folder.isEmpty() ? programFolder() : chosenFolder(resolveFolder(folder), true).value());
  startProgram({.file = resolvePath(file), .folder = folder});
}

}  // namespace

// One firm gets its entry whatever the settings and the order say; elsewhere the service must be
// switched on and an optical order shown. An empty menu means that there is nothing to offer.
Menu visionProfileEntries(Desktop& desk) {
  const auto send = [&desk] { sendTo<windows::dikustart>(desk); };
  if (isFirm("QUISTEL")) return {{"Sehprofil starten...", send}};
  if (oSettings.DikuEnabled != 1 || !showsOpticalOrder(desk)) return {};
  return {{.caption = "Kundendaten an DiKu senden...", .action = send, .icon = "send"}};
}

Menu deviceEntries(Desktop& desk) {
  const Settings& s = oSettings;
  Menu menu;
  const auto offer = [&](const Device& device, const char* kind, void (*send)(Desktop&)) {
    // Direction 1 or 3 passes, 2 does not; a blank name or flags that do not start with '1' also
    // keep the device out of the menu.
    if (!device.isOfferedFor(Device::Direction::Export)) return;
    // A device that takes no customer data is listed, but cannot be chosen.
    menu.push_back({QString("Kundendaten an %1 %2 senden...").arg(device.system, kind), [&desk, send] { send(desk); },
                    send != nullptr});
  };
  offer(centringSystem(), "System", sendToCentringSystem);
  offer({s.BrechSystem, s.BrechImpExp, s.BrechInForm}, "Lensmeter", nullptr);
  offer({s.AutoSystem, s.AutoImpExp, s.AutoInForm}, "Autorefraktometer", sendToAutorefractor);
  offer({s.PhorSystem, s.PhorImpExp, s.PhorInForm}, "Phoropter", sendTo<windows::phoropterstart>);
  offer({s.KeratometerSystem, s.KeratometerImpExp, s.KeratometerInForm}, "Keratometer", sendToKeratometer);
  offer({s.TonoMeterSystem, s.TonoMeterImpExp, s.TonoMeterInForm}, "Tonometer", [](Desktop&) { inform("Tonometer"); });
  offer(combinedUnit(), "System", sendToCombinedUnit);
  offer({s.KombiSyste2, s.KombiImpEx2, s.KombiInFor2}, "System", sendToEssibox);
  offer({s.CameraSystem, s.CameraImpExp, s.CameraInForm}, "System", sendTo<windows::camerastart>);
  return menu;
}

Menu outsideProgramEntries(Desktop& desk) {
  if (!isFirm("DORVANT")) return {};
  Menu menu;
  for (const OutsideProgram& program : outsidePrograms) {
    const QString caption = oSettingSeek(program.caption).trimmed();
    // A blank caption marks an unused slot. The action may refer to the table entry after the loop
    // because the table has static storage.
    if (!caption.isEmpty()) menu.push_back({caption, [&desk, &program] { start(program, desk.stamm.row()); }});
  }
  return menu;
}

}  // namespace desktop
