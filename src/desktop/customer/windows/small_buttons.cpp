/*
 * Supplies three panels of small buttons for the desktop and registers them at the end of the
 * file, each under a place and a number. A panel is a function that takes the desk and returns its
 * widget. The buttons keep a reference to the desk and read its customer and orders at the time of
 * the click, so they need no update when another record is shown. Actions that open a form or menu
 * on the customer first finish the running edit through `checkexit`.
 */
#include "core/settings.h"
#include "core/text.h"
#include "core/variants.h"
#include "desktop/shell/windows/desktop.h"
#include "desktop/shell/windows/order_tab_bar.h"
#include "frame/contracts/customers.h"
#include "frame/contracts/desktop.h"

// The buttons "Cat", "info", "reorg" and "weitere Funktionen", and the choice of the order in which customers follow
// each other.

namespace desktop {
namespace {

// An edit that cannot be finished keeps the dialog from opening. Afterwards the shown records are
// stored before the form is refreshed, so that the refresh comes upon what is already written.
void chooseCategory(Desktop& desk) {
  if (!desk.editing.checkexit()) return;
  DoForm(windows::category, {.kd_nr = desk.kd_nr(), .order = desk.order(), .records = &desk.session});
  desk.editing.storeShownRecords();
  desk.navigation.refreshform();
}

// Works on the orders the desk has already loaded. If none is of the wanted kind, the message
// takes the place of an empty window.
void showSupplierOrders(Desktop& desk, OrderKind kind, const QString& noneText) {
  std::vector<qint64> numbers;
  for (const OrderEntry& order : desk.orders()) {
    if (order.ref.kind == kind) numbers.push_back(order.ref.lf_nr);
  }
  if (numbers.empty()) return inform(noneText, "Info");
  desk.opener.oappdoform(windows::showorders, {.kind = kind, .orders = numbers});
}

void custpopinfo(Desktop& desk) {
  if (!desk.editing.checkexit()) return;
  Menu menu{
      {"Brillenglas-Bestellungen für diesen Kunden anzeigen",
       [&] {
         showSupplierOrders(desk, OrderKind::Spectacles, "Keine Brillenglas-Bestelldaten für diesen Kunden vorhanden!");
       }},
      {"Kontaktlinsen-Bestellungen für diesen Kunden anzeigen",
       [&] {
         showSupplierOrders(desk, OrderKind::ContactLenses, "Keine Linsen-Bestelldaten für diesen Kunden vorhanden!");
       }},
      {"Lotnummern für diesen Kunden anzeigen", [&] {
         const QString name =
             joinFilled({desk.stamm[Stamm::name], desk.stamm[Stamm::vorname], desk.stamm[Stamm::titel]});
         desk.opener.oappdoform(windows::lotnummern, {.kd_nr = desk.kd_nr(), .kundename = name, .clbez = "show"});
       }}};
  if (isFirm("DORVANT")) menu.push_back({"Dorvant - Info anzeigen", [&] { desk.opener.oappdoform("infodorvant"); }});
  popup(menu);
}

/// For the maker: the fields of the shown order that have been changed and not yet written.
void listChangedFields(const Desktop& desk) {
  // The button is shown by firm, but the click has an effect just with this setting and a shown
  // order.
  if (oSettings.yolproject != 1 || !desk.order()) return;
  const Record order = desk.head().record();
  QStringList changed;
  for (const FieldInfo& field : order.table().fields()) {
    if (order.isChanged(field)) changed << field.name;
  }
  // The number comes first, then one message for each name: two changed fields make three
  // messages.
  waitwindow(QString::number(changed.size()));
  for (const QString& name : changed) waitwindow(name);
}

QWidget* smallButtons(Desktop& desk) {
  return ui::row({ui::button("cmdplatzhalter", "Cat", [&desk] { chooseCategory(desk); })
                      ->tip("Stamm- und Auftragskennzeichnung")
                      ->enabledWhen([&desk] { return desk.kd_nr() != 0; }),
                  ui::button("cmdinfo", "info", [&desk] { custpopinfo(desk); })->visibleWhen([&desk] {
                    return !desk.orders().empty();
                  }),
                  ui::button("cmdUmfrage", "reorg", [&desk] { listChangedFields(desk); })->visibleWhen([] {
                    return isFirm("KESTRANOVA");
                  })},
                 4);
}

QWidget* browsingOrder(Desktop& desk) {
  // Shared by the four buttons and owned by their callbacks, because it has to outlive this
  // function. Since all of them compare their name with this one string, choosing one takes the
  // highlight from the others.
  auto chosen = std::make_shared<QString>("optStamm");
  const auto option = [&](const QString& name, const QString& icon, const QString& tip, Order<Stamm> order) {
    // Copies the name and the order, as the button keeps this callback after `option` has
    // returned. Just the desk is held by reference.
    const auto choose = [=, &desk] {
      *chosen = name;
      desk.stamm.neworderset(order);
      // The overview has to be filled again to follow the new order; the standard view needs no
      // such request here.
      if (desk.schemata) desk.overviewRequested.announce();
    };
    return ui::iconButton(name, icon, tip, choose)->look(Button::Look::Grey)->highlightedWhen([=] {
      return *chosen == name;
    });
  };
  return ui::named(
      "optModuleShow",
      ui::row({option("optStamm", "people", {}, Stamm::by_name),
               option("optBrille", iconOf(OrderKind::Spectacles), "Anzahl Brillenaufträge", Stamm::by_namebr),
               option("optLinse", iconOf(OrderKind::ContactLenses), "Anzahl KL-Aufträge", Stamm::by_namecl),
               option("optHoer", iconOf(OrderKind::HearingAids), "Anzahl HG-Aufträge", Stamm::by_namehg)},
              1));
}

QWidget* moreFunctions(Desktop& desk) {
  // The button is looked up by its name at the click, because it does not exist yet when the
  // callback is written. The name here and in the first argument must therefore stay the same.
  return ui::iconButton("cmdAllgemein", "chevron-down", "weitere Funktionen",
                        [&desk] { desk.menuRequested.announce(desk.window.findChild<QWidget*>("cmdAllgemein")); });
}

}  // namespace

DESKTOP_PANEL(Place::ButtonBar, 80, smallButtons);
DESKTOP_PANEL(Place::ButtonBar, 90, browsingOrder);
DESKTOP_PANEL(Place::OrderButtons, 90, moreFunctions);

}  // namespace desktop
