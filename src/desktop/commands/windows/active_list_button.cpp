#include "accounts/positions/rules/active_slots.h"
#include "desktop/orders/windows/order_slots.h"
#include "desktop/shell/rules/soft_colours.h"

// Puts a contact-lens order back on the list of active orders, as when more of its lenses have been ordered.

namespace desktop {
namespace {

void activate(Desktop& desk) {
  if (!desk.editing.checkexit()) return;
  if (!accounts::newaktiv_cl(desk.session, desk.cauftrag.row())) warn(accounts::noFreeSlotText);
  desk.navigation.refreshform();
}

QWidget* activeListButton(Desktop& desk, SlotPlace place) {
  if (place.kind != OrderKind::ContactLenses) return nullptr;
  Button* button = ui::button("cmdaktiv", "aktiv", [&desk] { activate(desk); })->withIcon("list-check");
  const auto showState = [button, &desk] {
    if (desk.kind() != OrderKind::ContactLenses) return;
    const bool isListed = desk.session.rows<Aktiv>(Aktiv::lf_nr == desk.order().lf_nr).exists();
    setColours(button, isListed ? activeColour() : QColor());
    button->tip(isListed ? "steht in der Liste der aktiven Aufträge" : "in die Liste der aktiven Aufträge eintragen");
  };
  desk.orderShown.listen(button, showState);
  showState();
  return button;
}

}  // namespace

ORDER_SLOT(Slot::PageButtons, activeListButton);

}  // namespace desktop
