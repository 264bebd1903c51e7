#include "hearing/orders/rules/device_sale.h"

#include "core/dates.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/assignments.h"
#include "data/tables/orders/hearing_aid_fields.h"
#include "data/tables/orders/hgauftr.h"
#include "hearing/orders/rules/order_devices.h"

namespace hearing {

namespace {

using D = Hggeraet;

/// Which device of a side's serial number is meant: the one booked on the order, or else any.
enum class Booked { OnTheOrder, OrElsewhere };

/// The device that the side of the order names, held until the caller's transaction ends.
std::optional<Row<D>> heldDeviceOf(Session& session, const Record& order, Side side, Booked booked) {
  const QString serialNumber = order[hearingAidFields(side).number];
  if (isBlank(serialNumber)) return {};
  // Serial numbers can repeat among makers and branches, so the device that is booked on the order goes first.
  const Condition hasNumber = D::hg_nr == serialNumber.trimmed();
  auto device = session.rows<D>(hasNumber && D::lf_nr == order[Hgauftr::lf_nr]).firstHeld();
  if (!device && booked == Booked::OrElsewhere) device = session.rows<D>(hasNumber).firstHeld();
  return device;
}

}  // namespace

DeviceHandOut deviceHandOutOfSettings() {
  return oSettings.hgausbeizs == 1 ? DeviceHandOut::BeforePayment : DeviceHandOut::WhenPaid;
}

bool devicesSoldWith(const Record& order, DeviceHandOut handOut) {
  const bool paid = order[OrderHead::datumrech].isValid() && order[OrderHead::mahnstufe] == 0;
  return paid || handOut == DeviceHandOut::BeforePayment;
}

bool namesSale(const QString& state) { return state.trimmed().compare("verkauft", Qt::CaseInsensitive) == 0; }

void markSold(Row<Hggeraet>& device, const Record& order, QDate soldOn) {
  device.assign({D::kd_nr.to(order[Hgauftr::kd_nr]), D::lf_nr.to(order[Hgauftr::lf_nr]),
                 D::hg_name.to(order[Hgauftr::name].trimmed()), D::hg_retour.to("verkauft"), D::hg_vkdat.to(soldOn)});
  device.assign(changeStamp());
}

std::optional<Row<Hggeraet>> sellDevice(Session& session, const Record& order, Side side, QDate soldOn) {
  const QString serialNumber = order[hearingAidFields(side).number];
  const qint64 lf_nr = order[Hgauftr::lf_nr];
  // Held as it is read, until the payment or the completion that sells it is stored: of two orders that name the
  // device and are billed at once, the later one sees the sale of the first.
  Transaction transaction{session};
  auto device = heldDeviceOf(session, order, side, Booked::OrElsewhere);
  if (!device) return {};
  if (isSoldWithAnotherOrder(*device, lf_nr)) {
    const QString sale = joinFilled({(*device)[D::hg_name], formatDate((*device)[D::hg_vkdat])}, ", ");
    throw Refusal(
        "Das Hörgerät " + serialNumber.trimmed() + " wurde bereits mit Auftrag " +
        QString::number((*device)[D::lf_nr]) + " verkauft" + (sale.isEmpty() ? QString() : " (" + sale + ")") +
        ". Es wurde nichts gespeichert; bitte prüfen Sie die Gerätenummer im Auftrag " + QString::number(lf_nr) + ".");
  }
  if (isSoldWith(*device, lf_nr)) return {};
  markSold(*device, order, soldOn);
  session.update(*device);
  transaction.commit();
  return device;
}

std::vector<SoldDevice> repinhggeraet(Session& session, const Record& order, QDate soldOn,
                                      std::optional<DeviceEvent> event) {
  std::vector<SoldDevice> soldNow;
  for (const Side side : bothSides) {
    const auto device = sellDevice(session, order, side, soldOn);
    if (!device) continue;
    if (event) AddToHgHistorie(session, *event, *device, side, order[Hgauftr::kd_nr], order[Hgauftr::lf_nr]);
    soldNow.push_back({side, *device});
  }
  return soldNow;
}

std::vector<SoldDevice> sellAtCompletion(Session& session, const Record& order, DeviceHandOut handOut,
                                         std::optional<DeviceEvent> event) {
  if (!devicesSoldWith(order, handOut)) return {};
  const QDate paidOn = order[OrderHead::datumrech];
  return repinhggeraet(session, order, paidOn.isValid() ? paidOn : today(), event);
}

std::vector<SoldDevice> sellOnPayment(Session& session, qint64 lf_nr, QDate paidOn, DeviceEvent event) {
  if (!paidOn.isValid()) return {};
  const auto order = session.find<Hgauftr>(Hgauftr::lf_nr == lf_nr);
  return order ? repinhggeraet(session, *order, paidOn, event) : std::vector<SoldDevice>{};
}

std::vector<SoldDevice> takeBackSale(Session& session, const Record& order) {
  std::vector<SoldDevice> takenBack;
  Transaction transaction{session};
  for (const Side side : bothSides) {
    auto device = heldDeviceOf(session, order, side, Booked::OnTheOrder);
    // One sold without a date is sold all the same.
    if (!device || !(namesSale((*device)[D::hg_retour]) || (*device)[D::hg_vkdat].isValid())) continue;
    device->assign({D::hg_retour.to("zur Probe"), D::hg_vkdat.to({})});
    device->assign(changeStamp());
    session.update(*device);
    AddToHgHistorie(session, DeviceEvent::OnTrial, *device, side, order[Hgauftr::kd_nr], order[Hgauftr::lf_nr]);
    takenBack.push_back({side, *device});
  }
  transaction.commit();
  return takenBack;
}

std::vector<Assignment> soldStates(const std::vector<SoldDevice>& soldNow) {
  std::vector<Assignment> states;
  for (const auto& [side, device] : soldNow)
    states.push_back(hearingAidFields(side).state.to(device[Hggeraet::hg_retour]));
  return states;
}

}  // namespace hearing
