#pragma once

#include "data/procedures/histories.h"
#include "data/session.h"
#include "data/tables/orders/side.h"
#include "data/tables/stock/hggeraet.h"

// Where a hearing aid is sold: every payment, completion, register booking and repair that sells one comes here, so
// that a device is sold once, with its sale date and one entry in its history. So does every correction that takes a
// sale back.

namespace hearing {

/// When the shop hands its hearing aids out: once they are paid, or already when the order is completed
/// (`hgausbeizs` 1).
enum class DeviceHandOut { WhenPaid, BeforePayment };
/// The shop's setting, read by the windows that complete or ring up an order.
DeviceHandOut deviceHandOutOfSettings();

/// Whether completing a hearing-aid order, or ringing it up, sells its devices: once it is paid (a payment date and
/// no dunning level), or always where the shop hands devices out before they are paid.
bool devicesSoldWith(const Record& order, DeviceHandOut handOut);

/// Whether a device state typed into an order's side is a sale ("verkauft", in any letter case).
bool namesSale(const QString& state);
/// Marks a held stock device as sold to the order's customer on `soldOn`, with the change stamp; the caller stores it.
void markSold(Row<Hggeraet>& device, const Record& order, QDate soldOn);

/// How a device is read: as it is stored, or held until the open transaction ends.
enum class DeviceRead { Stored, Held };
/// The stock device of a serial number that the order `lf_nr` names: serial numbers repeat among makers and branches,
/// so the one booked on the order comes first, then one of the own branch, then one of any branch. Nothing for a
/// blank number or none in stock.
std::optional<Row<Hggeraet>> deviceOfSerialNumber(const Session& session, const QString& serialNumber, qint64 lf_nr,
                                                  DeviceRead read);

/// Sells the device on one side of a hearing-aid order on `soldOn`, and answers it. Nothing when the stock has no
/// device of that serial number, or when it has been sold with this order already. A Refusal when it has been sold
/// with another order; it is to be called inside the transaction that stores the payment, the completion or the
/// order's sides, which then stores nothing.
std::optional<Row<Hggeraet>> sellDevice(Session& session, const Record& order, Side side, QDate soldOn);
/// The same for a device that the caller holds already and gives to the side; false where it is sold with this order
/// already.
bool sellHeldDevice(Session& session, const Record& order, Row<Hggeraet>& device, QDate soldOn);

struct SoldDevice {
  Side side;
  Row<Hggeraet> device;
};
/// Sells the devices of both sides of a hearing-aid order (`sellDevice`), right first, and notes `event` in the
/// history of each, when one is given; answers those sold now. Formerly `repinhggeraet`.
std::vector<SoldDevice> sellDevicesOfOrder(Session& session, const Record& order, QDate soldOn,
                                           std::optional<DeviceEvent> event);
/// Sells them when the order is completed or rung up, as `devicesSoldWith` says: on its payment date, or today for
/// devices handed out before they are paid.
std::vector<SoldDevice> sellAtCompletion(Session& session, const Record& order, DeviceHandOut handOut,
                                         std::optional<DeviceEvent> event);
/// Sells them when their order's invoice is paid on `paidOn`; a payment without a date sells nothing.
std::vector<SoldDevice> sellOnPayment(Session& session, qint64 lf_nr, QDate paidOn, DeviceEvent event);

/// Takes back the sale of the devices that both sides of the order name and that were sold with it, as the correction
/// of the receipt that sold them does: each is "zur Probe" with the order's customer again, without a sale date, with
/// the change stamp and one "zur Probe" entry in its history. Answers those taken back; a device that was not sold
/// with the order stays as it is.
std::vector<SoldDevice> takeBackSale(Session& session, const Record& order);

/// What the order's sides say of the devices just sold, or taken back.
std::vector<Assignment> soldStates(const std::vector<SoldDevice>& sold);

}  // namespace hearing
