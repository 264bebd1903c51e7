#include "optics/completion/rules/completion.h"

#include "accounts/positions/rules/active_slots.h"
#include "accounts/positions/rules/device_sale.h"
#include "core/settings.h"
#include "data/assignments.h"
#include "data/procedures/histories.h"
#include "data/tables/orders/hearing_aid_fields.h"

namespace optics {
namespace {

void repinhggeraet(Session& session, const Cursor<Hgauftr>& order, Side side, bool writesHistory) {
  const auto device = accounts::sellDevice(session, order.record(), side);
  if (!device) return;
  storeNow(order, {hearingAidFields(side).state.to((*device)[Hggeraet::hg_retour])});
  if (writesHistory)
    AddToHgHistorie(session, DeviceEvent::OrderCompleted, *device, side, order[Hgauftr::kd_nr], order[Hgauftr::lf_nr]);
}

}  // namespace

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
  const bool isPaid = order[OrderHead::datumrech].isValid() && order[OrderHead::mahnstufe] == 0;
  if (kind == OrderKind::HearingAids && (isPaid || oSettings.hgausbeizs == 1)) {
    for (const Side side : bothSides)
      repinhggeraet(session, Cursor<Hgauftr>(AnyCursor(order)), side, completion.writesDeviceHistory);
  }
  transaction.commit();
}

}  // namespace optics
