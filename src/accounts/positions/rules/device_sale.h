#pragma once

#include "data/procedures/histories.h"
#include "data/session.h"
#include "data/tables/orders/side.h"
#include "data/tables/stock/hggeraet.h"

namespace accounts {

/// Marks the device on one side of a hearing-aid order as sold to its customer on its payment date, and answers it.
/// Nothing when the stock has no device of that serial number. A Refusal when it has been sold with another order; it
/// is to be called inside the transaction that stores the payment or the completion, which then stores nothing.
std::optional<Row<Hggeraet>> sellDevice(Session& session, const Record& order, Side side);

/// Whether completing a hearing-aid order, or ringing it up, sells its devices: once it is paid (a payment date and
/// no dunning level), or always where the shop hands devices out before they are paid (`hgausbeizs` 1). A payment
/// entered for its invoice sells them whatever it leaves open.
bool devicesSoldWith(const Record& order);

struct SoldDevice {
  Side side;
  Row<Hggeraet> device;
};
/// Sells the devices of both sides of a hearing-aid order (`sellDevice`), right first, and notes `event` in the
/// history of each, when one is given; answers those sold.
std::vector<SoldDevice> repinhggeraet(Session& session, const Record& order, std::optional<DeviceEvent> event);

}  // namespace accounts
