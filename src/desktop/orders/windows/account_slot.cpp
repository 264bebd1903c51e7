#include "accounts/account/windows/account_view.h"
#include "desktop/orders/windows/order_slots.h"

// The account of a customer who has no orders.

namespace desktop {
namespace {

QWidget* accountView(Desktop& desk, SlotPlace) {
  auto* view = new accounts::AccountView(desk.session);
  view->offerDetaching();
  const auto show = [view, &desk] {
    if (!desk.order()) view->showCustomer(desk.kd_nr());
  };
  desk.orderShown.listen(view, show);
  show();
  return view;
}

}  // namespace

ORDER_SLOT(Slot::CustomerAccount, accountView);

}  // namespace desktop
