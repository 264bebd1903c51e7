#include "optics/completion/rules/completion.h"

#include "accounts/positions/rules/active_slots.h"
#include "accounts/positions/rules/device_sale.h"
#include "data/assignments.h"
#include "data/procedures/histories.h"
#include "data/tables/orders/hearing_aid_fields.h"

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
  if (kind == OrderKind::HearingAids && accounts::devicesSoldWith(order.record())) {
    const auto history = completion.writesDeviceHistory ? std::optional(DeviceEvent::OrderCompleted) : std::nullopt;
    for (const auto& [side, device] : accounts::repinhggeraet(session, order.record(), history))
      storeNow(order, {hearingAidFields(side).state.to(device[Hggeraet::hg_retour])});
  }
  transaction.commit();
}

}  // namespace optics
