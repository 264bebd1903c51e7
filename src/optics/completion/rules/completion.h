#pragma once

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

/// Stores the cursor's current order, takes it off the list and sells its hearing aids as `Completion::devices` says.
void completeOrder(Session& session, const Cursor<OrderHead>& order, OrderKind kind, const Completion& completion);

}  // namespace optics
