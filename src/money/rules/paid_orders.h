#pragma once

#include "data/session.h"
#include "data/tables/money/bonstati.h"
#include "data/tables/orders/order_head.h"
#include "data/tables/orders/order_kind.h"

// What the register and the invoices both ask of an order that is paid or billed.

namespace money {

/// Holds the order's head until the transaction ends: every step that pays an order or bills it, at the register or on
/// a collective invoice, holds it before it checks, so that they come one after the other. None when there is no such.
std::optional<Row<OrderHead>> holdOrder(const Session& session, OrderRef order);

/// The lines with which the order has been rung up in full; none while it has not.
Rows<Bonstati> receiptsOfOrder(const Session& session, qint64 lf_nr);

}  // namespace money
