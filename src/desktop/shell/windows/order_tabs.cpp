/*
 * Decides which of the customer's orders is shown and places the order cursors on it. `show`
 * saves, then `orderart` runs `load` and `announceOrder`; the navigation calls these two itself,
 * in the same order, to announce the customer in between. `load` must come first, since the
 * announcement works on the order and cursors it has set.
 */
#include "accounts/positions/rules/rebuild.h"
#include "core/settings.h"
#include "desktop/shell/rules/lens_order_status.h"
#include "desktop/shell/rules/order_records.h"
#include "desktop/shell/windows/desktop.h"

namespace desktop {

bool OrderTabs::orderart(OrderRef wanted) {
  const bool found = load(wanted);
  announceOrder();
  return found;
}

bool OrderTabs::load(OrderRef wanted, const OrderList* known) {
  desk_.categories_.reset();
  // An order that is being edited stays; `show` is the way to leave it.
  if (desk_.editsOrder() && wanted.lf_nr != 0) wanted = desk_.order_;
  desk_.orders_ = known ? *known : orderdata(desk_.session, desk_.kd_nr());
  const OrderList& orders = desk_.orders_;
  const std::optional<int> found = orders.find(wanted);
  const std::optional<int> shown = orders.find(desk_.order_);
  // The wanted order comes first, then the one shown so far, then the first in the list. The
  // result tells only whether the wanted one was found.
  const int row = found.value_or(shown.value_or(0));
  const OrderRef order = orders.empty() ? OrderRef() : orders[row].ref;
  // Runs before `order_` changes, so listeners still see the order being left. In edit mode, a
  // different order here means that the edited one is gone from the list.
  if (order != desk_.order_) {
    if (desk_.editsOrder()) desk_.editing.abandon();
    desk_.leavingOrder.announce();
  }
  if (!shown) movepage_ = 0;
  scrollTo(row);
  position(order);
  return found.has_value();
}

void OrderTabs::position(OrderRef order) {
  desk_.order_ = order;
  const auto place = [&](const Cursor<OrderKey>& cursor, OrderKind kind) {
    if (kind == order.kind) return cursor.newseek(OrderKey::by_lf_nr, order.lf_nr);
    if (!cursor.eof()) cursor.goEof();
    return false;
  };
  const auto placeCompanions = [&] {
    // Sought in a statement of its own, so that both cursors are placed even when the first seek
    // fails.
    const bool hasPrices = place(desk_.aufpreis, OrderKind::Spectacles);
    return place(desk_.auffssg, OrderKind::Spectacles) && hasPrices;
  };
  place(desk_.cauftrag, OrderKind::ContactLenses);
  place(desk_.hgauftr, OrderKind::HearingAids);
  const bool isSpectacles = place(desk_.auftrag, OrderKind::Spectacles);
  if (!placeCompanions() && isSpectacles) {
    auffssgaufpreis(desk_.session, desk_.auftrag.row());
    placeCompanions();
  }
  if (!isSpectacles) return;
  if (desk_.auftrag[Auftrag::fer_naeh2].isEmpty()) desk_.aufpreis.set(Aufpreis::br2bez, "");
  getfrombestell(desk_.session, desk_.auftrag);
}

void OrderTabs::announceOrder(OrderRef booked) {
  const auto showingEnds = qScopeGuard([this] { desk_.categories_.reset(); });
  desk_.orderShown.announce();
  const bool stored = desk_.editMode() == EditMode::None && desk_.editing.storeShownRecords();
  // The positions of an order that another workstation is editing follow what is being typed there.
  const bool booksAnew = desk_.order() != booked || stored;
  if (desk_.order() && booksAnew && testLock(desk_.session, Lock::Order, desk_.order().lf_nr))
    accounts::fillkonto(desk_.session, desk_.shownOrder());
  desk_.window.RefreshForm();
}

bool OrderTabs::show(OrderRef order) {
  desk_.privacy.lift();
  return desk_.editing.checkexit() && orderart(order);
}

void OrderTabs::setpagezorkin(int position) {
  const OrderList& orders = desk_.orders();
  if (orders.empty()) return;
  movepage_ = 0;
  show(orders[position >= 1 && position <= int(orders.size()) ? position - 1 : 0].ref);
}

void OrderTabs::step(int direction) {
  const OrderList& orders = desk_.orders();
  if (const auto row = orders.find(desk_.order())) {
    show(orders[std::clamp(*row + direction, 0, int(orders.size()) - 1)].ref);
  }
}

int OrderTabs::tabCount() const {
  const int orders = int(desk_.orders().size());
  return oSettings.zeigauftr > 0 ? std::min(oSettings.zeigauftr, orders) : orders;
}

void OrderTabs::scrollTo(int row) {
  const int last = int(desk_.orders().size()) - tabCount();
  // Moves the page no further than needed to show `row`. With 12 orders and 5 tabs, row 6 moves
  // offset 0 to 2; going back to row 1 then moves it to 1.
  movepage_ = std::clamp(std::min(std::max(movepage_, row - tabCount() + 1), row), 0, last);
}

}  // namespace desktop
