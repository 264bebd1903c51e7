#pragma once

#include "data/session.h"
#include "data/tables/orders/order_kind.h"

namespace desktop {

enum class DeleteScope { ShownOrder = 1, Spectacles, ContactLenses, HearingAids, AllOrders, Customer };

/// Stamps the orders of the scope, and with the last scope the customer, as deleted and marks them so. Their prices,
/// positions, supplier lines and protocols stay. What another workstation is editing is refused.
void deleteRecords(Session& session, DeleteScope scope, qint64 kd_nr, OrderRef shown);

}  // namespace desktop
