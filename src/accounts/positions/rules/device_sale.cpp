#include "accounts/positions/rules/device_sale.h"

#include "core/text.h"
#include "data/assignments.h"
#include "data/tables/orders/hearing_aid_fields.h"

namespace accounts {

std::optional<Row<Hggeraet>> sellDevice(Session& session, const Record& order, Side side) {
  using D = Hggeraet;
  const QString serialNumber = order[hearingAidFields(side).number];
  if (isBlank(serialNumber)) return {};
  // Serial numbers can repeat among makers and branches, so the device that is booked on the order goes first.
  const Condition hasNumber = D::hg_nr == serialNumber.trimmed();
  auto device = session.find<D>(hasNumber && D::lf_nr == order[Hgauftr::lf_nr]);
  if (!device) device = session.find<D>(hasNumber);
  if (!device) return {};

  device->assign({D::kd_nr.to(order[Hgauftr::kd_nr]), D::lf_nr.to(order[Hgauftr::lf_nr]),
                  D::hg_name.to(order[Hgauftr::name]), D::hg_retour.to("verkauft"),
                  D::hg_vkdat.to(order[Hgauftr::datumrech])});
  device->assign(changeStamp());
  session.update(*device, Force::Yes);
  return device;
}

}  // namespace accounts
