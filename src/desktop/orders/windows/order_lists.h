#pragma once

#include "data/session.h"
#include "data/tables/orders/order_kind.h"

// Two entries of the desktop's menu.

namespace desktop {

/// Asks for a period and prints its orders of that kind.
void auftraglisten(const Session& session, OrderKind kind);
/// Shows the customer's CRM entries.
void crmshow(Session& session, qint64 kd_nr);

}  // namespace desktop
