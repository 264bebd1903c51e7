#pragma once

#include "data/session.h"
#include "data/tables/orders/order_kind.h"

namespace accounts {

/// Sets a purchase apart from a repair, a fitting or new lenses in the customer's own frame.
Condition isPurchase(OrderKind kind);
/// The fields that `isPurchase` asks of an order, for a reading that takes no more of the row.
std::vector<FieldInfo> purchaseFields(OrderKind kind);

/// What the customer's stored orders say of the last purchase of each kind and the last visit, as fields of `stamm`.
std::vector<Assignment> purchaseDates(const Session& session, qint64 kd_nr);

/// Renews these dates for the first `count` customers, or for all. `progress` hears how many are done, and of how many,
/// between the transactions; false from it stops the run.
void umbaukaufdat(Session& session, std::optional<qint64> count,
                  const std::function<bool(qint64 done, qint64 total)>& progress);

}  // namespace accounts
