#include "accounts/positions/rules/device_sale.h"

#include "core/dates.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/assignments.h"
#include "data/tables/orders/hearing_aid_fields.h"
#include "hearing/orders/rules/order_devices.h"

namespace accounts {

std::optional<Row<Hggeraet>> sellDevice(Session& session, const Record& order, Side side) {
  using D = Hggeraet;
  const QString serialNumber = order[hearingAidFields(side).number];
  if (isBlank(serialNumber)) return {};
  const qint64 lf_nr = order[Hgauftr::lf_nr];
  // Held as it is read, until the payment or the completion that sells it is stored: of two orders that name the
  // device and are billed at once, the later one sees the sale of the first.
  Transaction transaction{session};
  // Serial numbers can repeat among makers and branches, so the device that is booked on the order goes first.
  const Condition hasNumber = D::hg_nr == serialNumber.trimmed();
  auto device = session.rows<D>(hasNumber && D::lf_nr == lf_nr).firstHeld();
  if (!device) device = session.rows<D>(hasNumber).firstHeld();
  if (!device) return {};
  if (hearing::isSoldWithAnotherOrder(*device, lf_nr)) {
    const QString sale = joinFilled({(*device)[D::hg_name], formatDate((*device)[D::hg_vkdat])}, ", ");
    throw Refusal(
        "Das Hörgerät " + serialNumber.trimmed() + " wurde bereits mit Auftrag " +
        QString::number((*device)[D::lf_nr]) + " verkauft" + (sale.isEmpty() ? QString() : " (" + sale + ")") +
        ". Es wurde nichts gespeichert; bitte prüfen Sie die Gerätenummer im Auftrag " + QString::number(lf_nr) + ".");
  }

  device->assign({D::kd_nr.to(order[Hgauftr::kd_nr]), D::lf_nr.to(lf_nr), D::hg_name.to(order[Hgauftr::name]),
                  D::hg_retour.to("verkauft"), D::hg_vkdat.to(order[Hgauftr::datumrech])});
  device->assign(changeStamp());
  session.update(*device);
  transaction.commit();
  return device;
}

bool devicesSoldWith(const Record& order) {
  const bool paid = order[OrderHead::datumrech].isValid() && order[OrderHead::mahnstufe] == 0;
  return paid || oSettings.hgausbeizs == 1;
}

std::vector<SoldDevice> repinhggeraet(Session& session, const Record& order, std::optional<DeviceEvent> event) {
  std::vector<SoldDevice> sold;
  for (const Side side : bothSides) {
    const auto device = sellDevice(session, order, side);
    if (!device) continue;
    if (event) AddToHgHistorie(session, *event, *device, side, order[Hgauftr::kd_nr], order[Hgauftr::lf_nr]);
    sold.push_back({side, *device});
  }
  return sold;
}

}  // namespace accounts
