#pragma once

#include "data/session.h"
#include "data/tables/orders/order_kind.h"

namespace customers {

/// What the search shows of an order.
struct OrderSummary {
  OrderRef order;
  QDate datum;
  QString art;
  QString toolTip;
  /// What is still to pay; 0 once the order has been invoiced.
  Decimal offensum;
};

inline constexpr int shownOrders = 10;

struct CustomerOrders {
  /// Up to `shownOrders`, the newest first.
  std::vector<OrderSummary> newest;
  /// "4 weitere Brillenaufträge": counts the older orders of the first kind that has any.
  QString further;
};

/// The kinds of order that the shop keeps, in the order of its order properties.
std::vector<OrderKind> orderKinds(const Session& session);

CustomerOrders orderart(const Session& session, qint64 kd_nr);
/// The same for the kinds that `orderKinds` gave, which a window that shows one customer after another reads once.
CustomerOrders orderart(const Session& session, const std::vector<OrderKind>& kinds, qint64 kd_nr);

}  // namespace customers
