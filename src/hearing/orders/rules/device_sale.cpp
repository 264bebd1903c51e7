/*
 * Marks the devices of an order as sold and takes such a sale back. Completion and payment both
 * lead through sellDevicesOfOrder(), which handles each side in turn: find and hold the stock
 * record, refuse a device sold with another order, mark it, store it and, if asked, write a
 * history row. The returned list holds just the devices changed by that call, and soldStates()
 * turns it into assignments for the order's own state fields. Holding a record from reading to
 * storing is what keeps two orders from selling the same device.
 */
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

/// The device that the side of the order names, held until the caller's transaction ends.
std::optional<Row<D>> heldDeviceOf(const Session& session, const Record& order, Side side) {
  return deviceOfSerialNumber(session, order[hearingAidFields(side).number], order[Hgauftr::lf_nr], DeviceRead::Held);
}

}  // namespace

DeviceHandOut deviceHandOutOfSettings() {
  return oSettings.hgausbeizs == 1 ? DeviceHandOut::BeforePayment : DeviceHandOut::WhenPaid;
}

// With hand-out before payment the answer is true for any order. Otherwise datumrech must be a
// valid date and mahnstufe must be 0.
bool devicesSoldWith(const Record& order, DeviceHandOut handOut) {
  const bool paid = order[OrderHead::datumrech].isValid() && order[OrderHead::mahnstufe] == 0;
  return paid || handOut == DeviceHandOut::BeforePayment;
}

// Letter case and outer blanks do not count, so " Verkauft " is a sale too.
bool namesSale(const QString& state) { return state.trimmed().compare("verkauft", Qt::CaseInsensitive) == 0; }

// Searches from the narrowest match to the widest: the number on this order, then in this shop,
// then anywhere. Serial numbers repeat among branches, so if R1 exists in another branch and also
// on order 70, a call with 70 gets the latter. A blank number finds nothing.
std::optional<Row<Hggeraet>> deviceOfSerialNumber(const Session& session, const QString& serialNumber, qint64 lf_nr,
                                                  DeviceRead read) {
  if (isBlank(serialNumber)) return {};
  const Condition hasNumber = D::hg_nr == serialNumber.trimmed();
  std::vector<Condition> ways;
  // Order number 0 means no order is given; searching for it would prefer devices that belong to
  // no order.
  if (lf_nr != 0) ways.push_back(hasNumber && D::lf_nr == lf_nr);
  ways.push_back(hasNumber && D::filiale == oSettings.ShopNumber);
  ways.push_back(hasNumber);
  for (const Condition& way : ways) {
    const Query<D> devices = session.rows<D>(way);
    if (auto device = read == DeviceRead::Held ? devices.firstHeld() : devices.first()) return device;
  }
  return {};
}

// Changes only the row in memory; the caller has to store it.
void markSold(Row<Hggeraet>& device, const Record& order, QDate soldOn) {
  device.assign({D::kd_nr.to(order[Hgauftr::kd_nr]), D::lf_nr.to(order[Hgauftr::lf_nr]),
                 D::hg_name.to(order[Hgauftr::name].trimmed()), D::hg_retour.to("verkauft"), D::hg_vkdat.to(soldOn)});
  device.assign(changeStamp());
}

std::optional<Row<Hggeraet>> sellDevice(Session& session, const Record& order, Side side, QDate soldOn) {
  // Held as it is read, until the payment or the completion that sells it is stored: of two orders that name the
  // device and are billed at once, the later one sees the sale of the first.
  Transaction transaction{session};
  auto device = heldDeviceOf(session, order, side);
  // Nothing has been written when this returns early, so leaving without a commit loses nothing.
  if (!device || !sellHeldDevice(session, order, *device, soldOn)) return {};
  transaction.commit();
  return device;
}

// Expects a device that the caller already holds. It throws if another order has sold it, returns
// false if this order already has, and otherwise stores the sale and returns true.
bool sellHeldDevice(Session& session, const Record& order, Row<Hggeraet>& device, QDate soldOn) {
  const qint64 lf_nr = order[Hgauftr::lf_nr];
  if (isSoldWithAnotherOrder(device, lf_nr)) {
    // Name and date are joined only as far as they are filled, and the brackets are dropped when
    // both are missing.
    const QString sale = joinFilled({device[D::hg_name], formatDate(device[D::hg_vkdat])}, ", ");
    throw Refusal("Das Hörgerät " + device[D::hg_nr].trimmed() + " wurde bereits mit Auftrag " +
                  QString::number(device[D::lf_nr]) + " verkauft" + (sale.isEmpty() ? QString() : " (" + sale + ")") +
                  ". Es wurde nichts gespeichert; bitte prüfen Sie die Gerätenummer im Auftrag " +
                  QString::number(lf_nr) + ".");
  }
  // Makes a repeated call harmless: when payment follows a completion that already sold the
  // device, the first sale date stays and no second history row is written.
  if (isSoldWith(device, lf_nr)) return false;
  markSold(device, order, soldOn);
  session.update(device);
  return true;
}

std::vector<SoldDevice> sellDevicesOfOrder(Session& session, const Record& order, QDate soldOn,
                                           std::optional<DeviceEvent> event) {
  std::vector<SoldDevice> soldNow;
  for (const Side side : bothSides) {
    const auto device = sellDevice(session, order, side, soldOn);
    if (!device) continue;
    // Reached only for a device sold just now, so the history gets one row per sale.
    if (event) AddToHgHistorie(session, *event, *device, side, order[Hgauftr::kd_nr], order[Hgauftr::lf_nr]);
    soldNow.push_back({side, *device});
  }
  return soldNow;
}

std::vector<SoldDevice> sellAtCompletion(Session& session, const Record& order, DeviceHandOut handOut,
                                         std::optional<DeviceEvent> event) {
  if (!devicesSoldWith(order, handOut)) return {};
  const QDate paidOn = order[OrderHead::datumrech];
  // An order handed out before payment may have no valid datumrech, and then the sale is dated
  // today.
  return sellDevicesOfOrder(session, order, paidOn.isValid() ? paidOn : today(), event);
}

std::vector<SoldDevice> sellOnPayment(Session& session, qint64 lf_nr, QDate paidOn, DeviceEvent event) {
  // Without a valid payment date nothing is sold; an unknown order number likewise gives an empty
  // list.
  if (!paidOn.isValid()) return {};
  const auto order = session.find<Hgauftr>(Hgauftr::lf_nr == lf_nr);
  return order ? sellDevicesOfOrder(session, *order, paidOn, event) : std::vector<SoldDevice>{};
}

std::vector<SoldDevice> takeBackSale(Session& session, const Record& order) {
  std::vector<SoldDevice> takenBack;
  // One transaction spans both sides, so either both devices are taken back or neither is.
  Transaction transaction{session};
  for (const Side side : bothSides) {
    auto device = heldDeviceOf(session, order, side);
    // Only one sold with this order; one sold without a date is sold all the same.
    if (!device || (*device)[D::lf_nr] != order[Hgauftr::lf_nr] ||
        !(namesSale((*device)[D::hg_retour]) || (*device)[D::hg_vkdat].isValid()))
      continue;
    // The date has to go together with the status, because a valid sale date alone still counts as
    // sold in the check above.
    device->assign({D::hg_retour.to("zur Probe"), D::hg_vkdat.to({})});
    device->assign(changeStamp());
    session.update(*device);
    AddToHgHistorie(session, DeviceEvent::OnTrial, *device, side, order[Hgauftr::kd_nr], order[Hgauftr::lf_nr]);
    takenBack.push_back({side, *device});
  }
  transaction.commit();
  return takenBack;
}

// Takes the state from the device itself, so it serves both directions: "verkauft" after a sale,
// "zur Probe" after taking one back. The caller applies the assignments to the order.
std::vector<Assignment> soldStates(const std::vector<SoldDevice>& soldNow) {
  std::vector<Assignment> states;
  for (const auto& [side, device] : soldNow)
    states.push_back(hearingAidFields(side).state.to(device[Hggeraet::hg_retour]));
  return states;
}

}  // namespace hearing
