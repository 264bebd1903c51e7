/*
 * Offers a menu when the desktop reports a right click on a tab: change the date of the active
 * order, or set or remove its mark as the customer's current one. The entries act on the order
 * that the desktop shows, and the marks are stored in the customer's record, not in the order.
 */
#include "desktop/shell/windows/desktop.h"
#include "frame/access/access.h"
#include "frame/dialogs/prompts.h"

// The menu of a right click on an order's tab.

namespace desktop {
namespace {

struct CurrentMark {
  Field<Stamm, qint64> field;
  const char* sets;
  const char* removes;
};
// The sequence must follow the values of OrderKind, since offerTabMenu() takes the entry at kind
// minus 1: kind 2 gets currentMarks[1], the lens.
constexpr CurrentMark currentMarks[] = {
    {Stamm::aktbrille, "Als aktuelle Brille kennzeichnen!", "Kennzeichen 'Aktuelle Brille' entfernen!"},
    {Stamm::aktlinse, "Als aktuelle Linse kennzeichnen!", "Kennzeichen 'Aktuelle Linse' entfernen!"},
    {Stamm::akthg, "Als aktuelles Hörgerät kennzeichnen!", "Kennzeichen 'Aktuelles Hörgerät' entfernen!"}};

void changeDate(Desktop& desk) {
  if (!granted("editdate")) return;
  // No value leaves the order as it is, while an invalid date is an answer too and is refused with
  // a message.
  const auto date = datumhol("Neues Auftragsdatum eingeben!", desk.head()[OrderHead::datum]);
  if (!date) return;
  if (!date->isValid()) return refuse("Ein Auftragsdatum darf nicht leer sein. Geben Sie ein gültiges Datum ein!");
  desk.head().set(OrderHead::datum, *date);
  desk.editing.save();
}

// An lf_nr of 0 removes the mark.
void mark(Desktop& desk, Field<Stamm, qint64> field, qint64 lf_nr) {
  // Forced: the mark is the choice made now among the customer's orders; the latest one stands.
  desk.stamm.set(field, lf_nr).storeFields({field});
  desk.window.RefreshForm();
}

void offerTabMenu(Desktop& desk) {
  Menu menu{{"Für den aktiven Auftrag das Auftragsdatum ändern?", [&desk] { changeDate(desk); }, bool(desk.order())}};
  if (desk.order()) {
    const CurrentMark& current = currentMarks[int(desk.kind()) - 1];
    menu.push_back({current.sets, [&desk, current] { mark(desk, current.field, desk.order().lf_nr); }});
    menu.push_back({current.removes, [&desk, current] { mark(desk, current.field, 0); }});
  }
  popup(menu);
}

}  // namespace

DESKTOP_PANEL(Place::OrderButtons, 0, [](Desktop& desk) -> QWidget* {
  desk.tabMenuRequested.listen(&desk.window, [&desk] { offerTabMenu(desk); });
  return nullptr;
});

}  // namespace desktop
