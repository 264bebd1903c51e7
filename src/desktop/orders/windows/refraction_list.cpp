/*
 * Registers a list of the customer's refractions for the order pages and opens the refraction
 * window for an activated entry.
 */
#include "desktop/orders/windows/refraction_list.h"

#include "desktop/orders/windows/order_slots.h"
#include "frame/contracts/optics.h"
#include "optics/refraction/windows/history_list.h"

namespace desktop {
namespace {

/// The customer's refractions on an order page; a double click opens one.
QWidget* refractionList(Desktop& desk, SlotPlace place) {
  auto* list = new optics::HistoryList(desk.session);
  const auto fill = [list, &desk, place] {
    // The list belongs to a page of one order kind and is left as it is while an order of another
    // kind is shown.
    if (desk.kind() == place.kind) list->showrefrakliste(desk.kd_nr());
  };
  // The signal reports only orders shown from now on.
  fill();
  desk.orderShown.listen(list, fill);
  return list->named("contrefliste1")->onActivated([list, &desk] {
    openRefraction(desk, desk.order(), list->refday_nr());
  });
}

}  // namespace

void openRefraction(Desktop& desk, OrderRef order, const QString& refday_nr) {
  if (Form* open = findWindow(windows::prtrefraktion.name)) open->tsclose();
  // If the window is still there after the request to close, it stays and no second one is opened.
  if (findWindow(windows::prtrefraktion.name)) return;
  desk.opener.oappdoform(windows::prtrefraktion, {desk.kd_nr(), order, refday_nr});
}

ORDER_SLOT(Slot::RefractionList, refractionList);

}  // namespace desktop
