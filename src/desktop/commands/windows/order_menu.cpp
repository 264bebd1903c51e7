/*
 * Builds the popup menu behind the button in an order's head. On each click orderpop() collects
 * the sections for the order's kind, then the installed devices, then the earlier values, and
 * joins them with separators. Since the menu is made anew each time, some entries carry order data
 * taken at that moment, while others read the desktop only when chosen. Two things last from click
 * to click, both held by the button: the order that was created but not yet saved, and the open
 * device value windows.
 */
#include <QPointer>

#include "accounts/prices/rules/order_totals.h"
#include "contactlenses/orders/rules/order_lenses.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "core/variants.h"
#include "data/database.h"
#include "data/tables/orders/spectacle_fields.h"
#include "desktop/commands/rules/hand_over.h"
#include "desktop/commands/windows/import_menu.h"
#include "desktop/commands/windows/shown.h"
#include "desktop/orders/rules/order_lines.h"
#include "desktop/orders/windows/order_line_marks.h"
#include "desktop/shell/windows/outside_data.h"
#include "frame/contracts/devices.h"
#include "frame/contracts/hearing.h"

// The menu in the head of an order: supplier orders, measurements, earlier values, and the acoustician's forms.

namespace desktop {
namespace {

/// The record of the order's measurement, where the centring system's table exists; else 0.
qint64 storedMeasurement(const Desktop& desk) {
  const Database& database = desk.session.database();
  if (!database.hasTable("visiofficedata")) return 0;
  // Any row of the order will do, and only its record number is used; OrderKey supplies the one
  // field needed for the search.
  const auto row =
      desk.session.rows<OrderKey>(database.table("visiofficedata"), OrderKey::lf_nr == desk.order().lf_nr).first();
  return row ? row->recno() : 0;
}

void importMeasurement(Desktop& desk) {
  if (beginsWith(oSettings.MesSystem, u"VISIOFFICE")) {
    const qint64 record = storedMeasurement(desk);
    // A stored record takes precedence, and a file is asked for only without one. The request thus
    // carries either a record and an empty file name, or a file and record 0. With neither,
    // nothing is opened.
    const QString file = record == 0 ? messysvisioimport(desk.kd_nr()) : QString();
    if (record == 0 && file.isEmpty()) return inform("Keine gültige Datei gewählt!", "Info");
    importWith(desk, windows::visioffice, {.system = "VISIOFFICE", .file = file, .record = record});
  } else if (beginsWith(oSettings.MesSystem, u"VISUCONSULT")) {
    // The request is written before the window opens, so that the other program has been asked by
    // the time the import begins.
    writeHandOverFile(oSettings.MesPath, desk.stamm.row(), HandOverRequest::DeliverMeasurement);
    importWith(desk, windows::icomdaten, {"VISUCONSULT"});
  } else {
    messysimport(desk);
  }
}

void openIcom(Desktop& desk) {
  const bool asks = oSettings.iComMobile == "1";
  const int module = asks ? paraclass("\nWelches Modul\nsoll gestartet werden?", {"iCom", "iCom Mobile"}) : 0;
  // Module 0 has two meanings: no question was asked, or the question was left without a choice.
  // `asks` tells them apart, and only the second case opens nothing.
  if (!asks || module != 0) importWith(desk, windows::icomdaten, {.system = "ICOM", .module = module});
}

/// Only the devices that this workstation has.
Menu deviceEntries(Desktop& desk) {
  Menu menu;
  // The setting decides only whether the entry appears. The window receives the fixed name, such
  // as "PHOROPTER", not the name of the installed model.
  const auto offer = [&](const QString& installed, const QString& caption, const QString& system) {
    if (isBlank(installed)) return;
    menu.push_back({caption + " einlesen", [&desk, system] { importWith(desk, windows::interfacestart, {system}); }});
  };
  offer(oSettings.BrechSystem, "Scheitelbrechwertmesser", "SCHEITBRECH");
  offer(oSettings.AutoSystem, "Autorefraktometer", "AUTOREFRAK");
  offer(oSettings.PhorSystem, "Phoropter", "PHOROPTER");
  // Any one of the three settings is enough, and there is still a single entry; openIcom() sorts
  // out which module is meant.
  if (oSettings.iComMobile == "1" || beginsWith(oSettings.MesSystem, u"ICOM") ||
      beginsWith(oSettings.KombiSystem, u"ICOM"))
    menu.push_back({"i.Com öffnen", [&desk] { openIcom(desk); }});
  return menu;
}

/// The tracer window over the pair's PDs and fitting heights as the order shows them.
MenuEntry tracerEntry(Desktop& desk, Pair pair) {
  return {"Tracer Brille " + QString::number(int(pair)), [&desk, pair] {
            // Read when the entry is chosen, so the tracer gets the values of that moment and not
            // those from when the menu was opened.
            const Cursor<Auftrag> order = desk.auftrag;
            const EyeFields& right = eyeFields(pair, Side::Right);
            const EyeFields& left = eyeFields(pair, Side::Left);
            desk.opener.oappdoform(windows::xtracer, {.lf_nr = desk.order().lf_nr,
                                                      .pair = pair,
                                                      .r_pd = order[right.pd],
                                                      .l_pd = order[left.pd],
                                                      .r_fth = order[right.fittingHeight],
                                                      .l_fth = order[left.fittingHeight]});
          }};
}

/// The device value windows of the first three files that the COM-port server has left; one that is open stays.
using ValueWindows = std::array<QPointer<Form>, 3>;

// Files and windows are matched by position. With five files the first three are opened; with two,
// the third slot is left alone. Each slot holds a QPointer, which turns null when its form is
// destroyed, so a closed window can be opened anew.
void openDeviceValues(ValueWindows& open) {
  const QString folder = resolveFolder(oSettings.ComPortDataPath);
  const std::optional<Folder> there = chosenFolder(folder);
  // A missing folder is treated like an empty one, and both end in the same notice.
  const QStringList files = there ? there->files({"*.dat"}) : QStringList();
  if (files.isEmpty()) return inform("Im Ordner " + oSettings.ComPortDataPath + " liegen keine Gerätewerte.");
  // Slots count from 1 because that number is passed to the window, while the array and the list
  // count from 0.
  for (int slot = 1; slot <= std::min(qsizetype(open.size()), files.size()); ++slot) {
    QPointer<Form>& window = open[size_t(slot - 1)];
    // An open window keeps the file it was opened with, even if another file has moved into its
    // position since.
    if (window && window->isOpen()) {
      window->bringToFront();
    } else {
      window = DoForm(windows::ximport, {slot, files[slot - 1]});
    }
  }
}

// `valueWindows` belongs to the button and is captured by reference, so it is still there when the
// entry runs.
std::vector<Menu> spectacleEntries(Desktop& desk, ValueWindows& valueWindows) {
  Menu devices{{"Mess-/Zentriersystem importieren", [&desk] { importMeasurement(desk); }},
               tracerEntry(desk, Pair::First),
               tracerEntry(desk, Pair::Second)};
  // Offered only while the folder exists. openDeviceValues() looks again, as the folder may have
  // gone between opening the menu and choosing.
  if (const QString folder = resolveFolder(oSettings.ComPortDataPath); !folder.isEmpty() && chosenFolder(folder))
    devices.push_back({"Gerätewerte (COM-Port)", [&valueWindows] { openDeviceValues(valueWindows); }});
  // Takes just the first entry of each frame menu, which therefore must not be empty.
  return {{frameLineMenu(desk, Pair::First).front(), frameLineMenu(desk, Pair::Second).front()}, devices};
}

void takeLensesFromStock(Desktop& desk) {
  // Saving comes before the booking, which works from the order's row. A "no" or a failed save
  // leaves the stock untouched.
  if (!confirm("Wollen Sie die Linsen dieses Auftrags vom Lager ausbuchen?") || !desk.editing.save()) return;
  issueStockLenses(desk.session, desk.cauftrag.row());
}

// Three sections: right lens, left lens, and the actions for both. An order still being entered
// has the conversion to plus cylinder disabled.
std::vector<Menu> contactLensEntries(Desktop& desk, bool isBeingEntered) {
  const auto importCornea = [&desk] {
    if (confirm(KERATOIMPORT_LOC)) kergraphimport(desk);
  };
  // The edit mode stays on: showing the order anew brings back the notation of the shop.
  const auto transpose = [&desk] {
    if (desk.editing.auftragenable()) contactlenses::pluscyllinse(desk.cauftrag);
  };
  return {lensLineMenu(desk, Side::Right),
          lensLineMenu(desk, Side::Left),
          {{"Linsen vom Lager ausbuchen", [&desk] { takeLensesFromStock(desk); },
            hasStockLenses(desk.session, desk.cauftrag.row())},
           {"Refraktionen in Pluszylinder umrechnen", transpose, !isBeingEntered},
           {"Keratograph importieren", importCornea}}};
}

std::vector<Menu> hearingAidEntries(Desktop& desk) {
  const auto report = [&desk](const QString& caption, WindowName<windows::FittingReport> window) -> MenuEntry {
    // Filled when the menu is built: edit state and total are those of the click on the button.
    // The entry then carries its own copy to the window.
    const windows::FittingReport form{desk.kd_nr(), desk.order().lf_nr, desk.editsOrder(),
                                      accounts::orderTotals(desk.kind(), desk.hgauftr.record()).amount(),
                                      &desk.session};
    return {caption, [&desk, window, form] { desk.opener.oappdoform(window, form); }};
  };
  const auto letter = [&desk](const QString& caption, windows::DoctorLetter::Time time) -> MenuEntry {
    const windows::DoctorLetter form{desk.kd_nr(), desk.order().lf_nr, desk.editsOrder(), time};
    return {caption, [&desk, form] { desk.opener.oappdoform(windows::arztbrief, form); }};
  };
  // Austria and Italy have four report windows, other countries one; all take the same arguments.
  const Menu reports =
      isCountry(Country::Austria, Country::Italy)
          ? Menu{report("Anpassbericht", windows::anpashg), report("Anpassbericht, Ausgabe 1", windows::anpashg01),
                 report("Anpassbericht, Ausgabe 2", windows::anpashg02),
                 report("Anpassbericht, Ausgabe 3", windows::anpashg03)}
          : Menu{report("Anpassbericht", windows::anpashgd)};
  // The window stores the order in a session of its own, so the desktop stores first and reads the order again after.
  const auto choice = [&desk](const QString& caption, windows::HearingAidChoice::Kind kind) -> MenuEntry {
    return {caption, [&desk, kind] {
              // If the desktop cannot finish its own edit, the window stays closed, so that two
              // sessions do not write the same order.
              if (!desk.editing.checkexit()) return;
              desk.opener.oappdoform(windows::hoer, {.kind = kind, .lf_nr = desk.order().lf_nr, .kd_nr = desk.kd_nr()});
              // Runs whatever the window returned, since the order may have been stored there in
              // any case.
              desk.navigation.refreshform(desk.order());
            }};
  };
  // `earMoulds` picks which pair of device numbers is read from the order, and `repairs` is only
  // passed on; all four entries open the same window.
  const auto history = [&desk](const QString& caption, bool earMoulds, bool repairs = false) -> MenuEntry {
    const Cursor<Hgauftr> order = desk.hgauftr;
    const windows::DeviceHistoryArguments arguments{
        .hgr_nr = order[earMoulds ? Hgauftr::otor_nr : Hgauftr::hgr_nr].trimmed(),
        .hgl_nr = order[earMoulds ? Hgauftr::otol_nr : Hgauftr::hgl_nr].trimmed(),
        .fromOrder = true,
        .earMoulds = earMoulds,
        .repairs = repairs,
        .kd_nr = desk.kd_nr(),
        .lf_nr = desk.order().lf_nr};
    return {caption, [&desk, arguments] { desk.opener.oappdoform(windows::hghistoplus, arguments); }};
  };
  using enum windows::DoctorLetter::Time;
  using enum windows::HearingAidChoice::Kind;
  return {{choice("Hörgeräte aus Lager oder Katalog …", HearingAids), choice("Otoplastiken aus Katalog …", EarMoulds),
           history("Hg-Historie", false), history("Otoplastik-Historie", true),
           history("Reparaturscheine Hörgeräte", false, true), history("Reparaturscheine Otoplastiken", true, true)},
          reports,
          {letter("Arztbrief vor Anpassung", BeforeFitting), letter("Arztbrief nach Anpassung", AfterFitting)}};
}

// Keeps what has to survive a single menu. The entries refer to its members, so the button must
// exist as long as a menu of its own is open.
class OrderMenuButton : public Button {
 public:
  // The lambda is handed to the base before desk_ is set, which works because it runs only on a
  // click.
  explicit OrderMenuButton(Desktop& desk) : Button("cmdorder", "Auftrag", [this] { orderpop(); }), desk_(desk) {
    withIcon("chevron-down")->tip("Bestellungen, Messwerte und Formulare zu diesem Auftrag");
    setProperty("compact", true);
    // A click on the button does not take the keyboard focus from the field in which the user is
    // typing.
    setFocusPolicy(Qt::NoFocus);
    // These two listeners maintain newOrder_: a created order is remembered, and the next save
    // forgets it.
    desk.created.listen(this, [this](OrderKind) { newOrder_ = desk_.order(); });
    desk.saved.listen(this, [this] { newOrder_ = {}; });
  }

 private:
  void orderpop() {
    std::vector<Menu> sections = ownSections();
    sections.push_back(deviceEntries(desk_));
    sections.push_back(earlierValues(desk_));
    Menu menu;
    for (const Menu& section : sections) {
      // A separator goes only between two filled sections. Sections of 2, 0 and 3 entries give 2,
      // one separator and 3, six in all.
      if (!menu.empty() && !section.empty()) menu.emplace_back();
      menu.insert(menu.end(), section.begin(), section.end());
    }
    popup(menu, this);
  }

  std::vector<Menu> ownSections() {
    if (desk_.kind() == OrderKind::Spectacles) return spectacleEntries(desk_, valueWindows_);
    if (desk_.kind() == OrderKind::HearingAids) return hearingAidEntries(desk_);
    // An order counts as being entered only while it is both in edit mode and the one remembered
    // as new. Contact lenses are what remains after the two kinds above.
    return contactLensEntries(desk_, desk_.editsOrder() && desk_.order() == newOrder_);
  }

  Desktop& desk_;
  /// An order that has been made here and not saved since.
  OrderRef newOrder_;
  // Kept here and not in the menu, so that the next click finds the windows that are still open.
  ValueWindows valueWindows_;
};

}  // namespace

ORDER_SLOT(Slot::HeadButtons, [](Desktop& desk, SlotPlace) { return new OrderMenuButton(desk); });

}  // namespace desktop
