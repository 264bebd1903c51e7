#pragma once

#include "accounts/positions/rules/order_booking.h"
#include "data/session.h"
#include "data/tables/accounts/aktiv.h"
#include "data/tables/orders/order_head.h"
#include "data/tables/orders/order_kind.h"
#include "data/tables/orders/side.h"
#include "hearing/orders/rules/device_sale.h"

namespace optics {

/// The order's slot in the list of active orders. The pair counts for spectacles only.
std::optional<Row<Aktiv>> activeSlot(const Session& session, OrderRef order, Pair pair);

/// What completing an order does besides storing its head.
struct Completion {
  /// As they were found; one that has gone to another order since is left alone.
  Rows<Aktiv> slotsToEmpty;
  /// The hearing aids that are sold get an entry in their history.
  bool writesDeviceHistory = false;
  /// Whether completing an order that is not paid sells its hearing aids: as the shop's setting says.
  hearing::DeviceHandOut devices = hearing::deviceHandOutOfSettings();
};

/// What completing the order changes of it besides what was typed into its head: its hearing aids are sold as
/// `Completion::devices` says, seen with the head as it is stored.
accounts::OrderBooking completionBooking(OrderRef order, const Completion& completion);

/// Takes the order off the list and books `completionBooking`. The caller has stored what was typed into the order's
/// head in the same transaction, and reads the head again after it.
void completeOrder(Session& session, OrderRef order, const Completion& completion);

}  // namespace optics
