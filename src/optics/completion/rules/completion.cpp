#include "optics/completion/rules/completion.h"

#include "core/settings.h"
#include "core/text.h"
#include "data/assignments.h"
#include "data/procedures/histories.h"
#include "data/tables/orders/hearing_aid_fields.h"
#include "data/tables/stock/hggeraet.h"

namespace optics {
namespace {

void aktiveleeren(Session& session, const Row<Aktiv>& slot) {
  std::vector<FieldInfo> content = slot.table().fields();
  std::erase_if(content, [](const FieldInfo& field) { return field.hash == Aktiv::aknummer.hash; });
  session
      .rows<Aktiv>(Aktiv::aknummer == slot[Aktiv::aknummer] && Aktiv::lf_nr == slot[Aktiv::lf_nr] &&
                   Aktiv::brille == slot[Aktiv::brille])
      .update(emptied(content));
}

/// Serial numbers can repeat among makers and branches, so the device that is booked on the order goes first.
std::optional<Row<Hggeraet>> deviceOf(const Session& session, const QString& serialNumber, qint64 lf_nr) {
  if (isBlank(serialNumber)) return {};
  const Condition hasNumber = Hggeraet::hg_nr == serialNumber.trimmed();
  const auto booked = session.find<Hggeraet>(hasNumber && Hggeraet::lf_nr == lf_nr);
  return booked ? booked : session.find<Hggeraet>(hasNumber);
}

void repinhggeraet(Session& session, const Cursor<Hgauftr>& order, Side side, bool writesHistory) {
  const HearingAidFields& fields = hearingAidFields(side);
  const qint64 kd_nr = order[Hgauftr::kd_nr], lf_nr = order[Hgauftr::lf_nr];
  auto device = deviceOf(session, order[fields.number], lf_nr);
  if (!device) return;
  device->assign({Hggeraet::kd_nr.to(kd_nr), Hggeraet::lf_nr.to(lf_nr), Hggeraet::hg_name.to(order[Hgauftr::name]),
                  Hggeraet::hg_retour.to("verkauft"), Hggeraet::hg_vkdat.to(order[Hgauftr::datumrech])});
  device->assign(changeStamp());
  session.update(*device, Force::Yes);
  storeNow(order, {fields.state.to((*device)[Hggeraet::hg_retour])});
  if (writesHistory) AddToHgHistorie(session, DeviceEvent::OrderCompleted, *device, side, kd_nr, lf_nr);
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
  for (const Row<Aktiv>& slot : completion.slotsToEmpty) aktiveleeren(session, slot);
  const bool isPaid = order[OrderHead::datumrech].isValid() && order[OrderHead::mahnstufe] == 0;
  if (kind == OrderKind::HearingAids && (isPaid || oSettings.hgausbeizs == 1)) {
    for (const Side side : bothSides)
      repinhggeraet(session, Cursor<Hgauftr>(AnyCursor(order)), side, completion.writesDeviceHistory);
  }
  transaction.commit();
}

}  // namespace optics
