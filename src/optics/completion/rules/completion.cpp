#include "optics/completion/rules/completion.h"

#include "accounts/positions/rules/active_slots.h"
#include "data/assignments.h"
#include "data/procedures/histories.h"

namespace optics {

std::optional<Row<Aktiv>> activeSlot(const Session& session, OrderRef order, Pair pair) {
  if (!order) return {};
  const Condition ofPair = order.kind == OrderKind::Spectacles ? Aktiv::brille == int(pair) : Condition();
  return session.find<Aktiv>(Aktiv::lf_nr == order.lf_nr && ofPair);
}

void completeOrder(Session& session, const Cursor<OrderHead>& order, OrderKind kind, const Completion& completion) {
  Transaction transaction{session};
  order.assign(changeStamp());
  order.ftableupdate();
  for (const Row<Aktiv>& slot : completion.slotsToEmpty)
    accounts::freeSlot(session, slot[Aktiv::lf_nr], accounts::pairOfSlot(slot), "Auftragsabschluss");
  if (kind == OrderKind::HearingAids) {
    const auto history = completion.writesDeviceHistory ? std::optional(DeviceEvent::OrderCompleted) : std::nullopt;
    const auto sold = hearing::sellAtCompletion(session, order.record(), completion.devices, history);
    // Forced: the states of the devices, which the sale holds.
    if (!sold.empty()) storeNow(order, hearing::soldStates(sold));
  }
  transaction.commit();
}

}  // namespace optics
