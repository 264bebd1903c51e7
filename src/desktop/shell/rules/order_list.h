#pragma once

#include "data/session.h"
#include "data/tables/orders/order_kind.h"

namespace desktop {

struct OrderEntry {
  OrderRef ref;
  QDate datum;
  QString zeit;
  qint64 filiale = 0;
  /// Something was bought, rather than only mended or measured.
  bool isPurchase = false;
};

/// A customer's orders of all kinds, the newest first.
class OrderList : public std::vector<OrderEntry> {
 public:
  /// The order's position. Without a kind the number alone decides.
  std::optional<int> find(OrderRef order) const;
  int count(OrderKind kind) const;
  QDate lastPurchase(OrderKind kind) const;
  QDate lastVisit() const { return empty() ? QDate() : front().datum; }
};

OrderList orderdata(const Session& session, qint64 kd_nr);

}  // namespace desktop
