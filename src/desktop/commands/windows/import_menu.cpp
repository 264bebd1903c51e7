/*
 * Offers what can be taken into the shown order and starts the chosen import. offerImports()
 * secures the edit mode, then joins the device entries with the sub-menus from earlierValues().
 * Many choices end in importWith(), which completes the request with the shown order and the
 * session and opens the window; others go to messysimport, pdsmerge or the refraction window. The
 * target is filled in when an entry is chosen, not when the menu is built.
 */
#include "desktop/commands/windows/import_menu.h"

#include "core/files.h"
#include "core/folder.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "data/tables/optics/prtrefday.h"
#include "desktop/commands/rules/hand_over.h"
#include "desktop/commands/windows/devices.h"
#include "desktop/commands/windows/shown.h"
#include "desktop/shell/windows/order_tab_bar.h"
#include "desktop/shell/windows/outside_data.h"
#include "frame/contracts/optics.h"

namespace desktop {
namespace {

constexpr int briefly = 5000;

// An empty result covers both a missing folder and a missing file. The caller reports either one,
// so a missing folder brings two notices, the path first.
QString messysvoximport() {
  const QString folder = resolveFolder(oSettings.MesUrl.trimmed());
  if (folder.isEmpty() || !chosenFolder(folder)) {
    informBriefly("Pfad " + oSettings.MesUrl.trimmed() + " nicht vorhanden!", briefly);
    return {};
  }
  const QString file = pathWithin(folder, "MeasureToPms.oma");
  return hasChosenFile(file) ? file : QString();
}

void importMeasurementFile(Desktop& desk, const QString& system) {
  const bool isVox = system == "VOX";
  // VOX leaves its file under a fixed name in a configured folder, while the VisiOffice file is
  // obtained by customer number.
  const QString file = isVox ? messysvoximport() : messysvisioimport(desk.kd_nr());
  if (!file.isEmpty()) return importWith(desk, windows::visioffice, {.system = system, .file = file});
  informBriefly(
      isVox ? "es wurde keine gültige VOX Datei ausgewählt!" : "es wurde keine gültige VisiOffice-Datei ausgewählt!",
      briefly);
}

/// The consultation program is asked for its measurement first; its order file is then read.
void importConsultation(Desktop& desk, const QString& system, const QString& folder) {
  if (system == "ICOMMOBILE" || system == "VISUCONSULT")
    writeHandOverFile(folder, desk.stamm.row(), HandOverRequest::DeliverMeasurement);
  // Reached by ICOM and CNXT as well, which are sent no request beforehand.
  importWith(desk, windows::icomdaten, {system});
}

void importCentring(Desktop& desk) {
  const QString system = oSettings.MesSystem.trimmed();
  if (system == "VOX" || system == "VISIOFFICE") {
    importMeasurementFile(desk, system);
  } else if (system == "ICOM" || system == "ICOMMOBILE" || sameText(system, u"VISUCONSULT")) {
    // In upper case because importConsultation() compares the name exactly, while "Visuconsult"
    // passes the test above in any case.
    importConsultation(desk, system.toUpper(), oSettings.MesPath);
  } else if (sameText(system, u"VISUREAL")) {
    importWith(desk, windows::interfacestart, {"MESSYSTEM"});
  } else {
    // Takes every system without a branch of its own, a blank name included.
    messysimport(desk);
  }
}

void importCombined(Desktop& desk) {
  const QString system = oSettings.KombiSystem.trimmed().toUpper();
  if (QStringList{"CNXT", "VISUCONSULT", "ICOM", "ICOMMOBILE"}.contains(system)) {
    importConsultation(desk, system, oSettings.KombiPath);
  }
}

Menu deviceImports(Desktop& desk) {
  Menu menu;
  const auto offer = [&](const Device& device, void (*action)(Desktop&)) {
    // Lets through directions 2 and 3, the counterpart of the export test in the hand-over menu.
    if (!device.isOfferedFor(Device::Direction::Import)) return;
    menu.push_back({"Daten von " + device.system + " System importieren...", [&desk, action] { action(desk); }});
  };
  if (desk.kind() == OrderKind::Spectacles) {
    offer(centringSystem(), importCentring);
    // These units hold several refractions, among which the refraction window lets the user choose.
    if (!containsText(oSettings.KombiSystem, u"ESSI")) offer(combinedUnit(), importCombined);
  }
  if (desk.kind() == OrderKind::ContactLenses && oSettings.CSPTyp == "PDS") {
    menu.push_back({"Daten aus PDS importieren", [&desk] { pdsmerge(desk, "CAUFTRAG"); }});
  }
  return menu;
}

void showdioptrienview(Desktop& desk, const QString& refday_nr) {
  desk.opener.oappdoform(windows::dioptrienview, {refday_nr, desk.kind(), &desk.session});
  if (desk.kind() == OrderKind::Spectacles) desk.editing.checkexit();
}

Menu refractions(Desktop& desk) {
  using R = Prtrefday;
  // Decides the icon only: order number 999999 shows spectacles, 1000000 shows contact lenses.
  constexpr qint64 firstLensOrder = 1'000'000;
  Menu menu;
  const auto entries = desk.session.rows<R>(R::kd_nr == desk.kd_nr());
  for (const Row<R>& entry : entries.orderBy({R::wann.descending(), R::zeit.descending()}).all()) {
    // The key is copied because the row is gone by the time the user chooses. Without an optical
    // order on display the refractions are still listed, but cannot be chosen.
    menu.push_back(
        {.caption = joinFilled({formatDate(entry[R::wann]), entry[R::zeit], entry[R::refart]}),
         .action = [&desk, key = entry[R::refday_nr]] { showdioptrienview(desk, key); },
         .enabled = showsOpticalOrder(desk),
         .icon = iconOf(entry[R::lf_nr] < firstLensOrder ? OrderKind::Spectacles : OrderKind::ContactLenses)});
  }
  return menu;
}

Menu opticalOrders(Desktop& desk) {
  Menu menu;
  for (const OrderEntry& order : desk.orders()) {
    if (order.ref.kind == OrderKind::HearingAids) continue;
    // Holds the source order by value; the order that receives the data is added by importWith().
    const auto take = [&desk, source = order.ref] {
      importWith(desk, windows::interfacestart, {.system = "PRESENTORDER", .source = source});
    };
    menu.push_back({.caption = formatDate(order.datum), .action = take, .icon = iconOf(order.ref.kind)});
  }
  return menu;
}

}  // namespace

// The request comes by value, so callers fill in only what their import needs. Whatever they put
// into target or session is overwritten here.
void importWith(Desktop& desk, WindowName<windows::DeviceImport> window, windows::DeviceImport request) {
  request.target = desk.order();
  request.session = &desk.session;
  desk.opener.oappdoform(window, request);
}

Menu earlierValues(Desktop& desk) {
  Menu menu{submenu(REFRAKPROT_LOC, refractions(desk)), submenu(EXISTORDER_LOC, opticalOrders(desk))};
  // Drops a sub-menu without entries, so a customer with refractions but no optical orders gets
  // one, and a customer with neither gets an empty menu.
  std::erase_if(menu, [](const MenuEntry& entry) { return entry.entries.empty(); });
  return menu;
}

void offerImports(Desktop& desk) {
  // The order matters: edit mode is requested only after checkexit() has agreed. If either
  // refuses, no menu appears, since its entries would write into the order.
  if (!desk.editing.checkexit() || !desk.editing.auftragenable()) return;
  Menu menu = deviceImports(desk);
  for (const MenuEntry& values : earlierValues(desk)) {
    // A default entry parts the groups. It is added only below something, so the menu cannot begin
    // with one.
    if (!menu.empty()) menu.emplace_back();
    menu.push_back(values);
  }
  // Opens at the import button, which is looked up by its object name; renaming the button means
  // changing it here too.
  if (!menu.empty()) popup(menu, desk.window.findChild<QWidget*>("cmdImport"));
}

}  // namespace desktop
