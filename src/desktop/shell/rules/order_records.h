#pragma once

#include "data/session.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/order_kind.h"
#include "desktop/shell/rules/order_list.h"

// What belongs to storing an order, beside its own records.

namespace desktop {

/// Adds the price record and the frame record of a spectacle order where they are missing.
void auffssgaufpreis(Session& session, const Row<Auftrag>& order);

/// After an order has been stored: keeps a copy of a spectacle order, where the shop has the table `aufsave`, and
/// rebuilds the order's account positions.
void bookStoredOrder(Session& session, OrderRef order);

/// Writes the numbers of the customer's orders and the dates of his last purchases and visit into his record. Answers
/// the orders it counted.
OrderList summariseOrders(Session& session, qint64 kd_nr);

/// Lenses or devices are about to be ordered, or the insurer has been billed: editing needs a right then.
bool isUnderWay(const Session& session, OrderRef order);

}  // namespace desktop
