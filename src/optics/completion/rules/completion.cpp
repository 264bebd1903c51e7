/*
 * Finds an order's active slot and completes an order by freeing its slots and then booking it.
 * Both steps share one transaction, committed only after the booking.
 */
#include "optics/completion/rules/completion.h"

#include "accounts/positions/rules/active_slots.h"
#include "data/procedures/histories.h"

namespace optics {

// An empty order reference gives no slot without a query. For kinds other than spectacles the
// extra condition is empty, so the pair has no effect.
std::optional<Row<Aktiv>> activeSlot(const Session& session, OrderRef order, Pair pair) {
  if (!order) return {};
  const Condition ofPair = order.kind == OrderKind::Spectacles ? Aktiv::brille == int(pair) : Condition();
  return session.find<Aktiv>(Aktiv::lf_nr == order.lf_nr && ofPair);
}

accounts::OrderBooking completionBooking(OrderRef order, const Completion& completion) {
  accounts::OrderBooking booking{.order = order, .stamped = false, .rebuildsAccount = false};
  // Other kinds of order leave booking.devices at its default, whatever the completion says.
  if (order.kind == OrderKind::HearingAids) {
    const auto history = completion.writesDeviceHistory ? std::optional(DeviceEvent::OrderCompleted) : std::nullopt;
    booking.devices = accounts::SaleAtCompletion{completion.devices, history};
  }
  return booking;
}

void completeOrder(Session& session, OrderRef order, const Completion& completion) {
  Transaction transaction{session};
  for (const Row<Aktiv>& slot : completion.slotsToEmpty)
    accounts::freeSlot(session, slot[Aktiv::lf_nr], accounts::pairOfSlot(slot), "Auftragsabschluss");
  accounts::bookOrder(session, completionBooking(order, completion));
  transaction.commit();
}

}  // namespace optics
