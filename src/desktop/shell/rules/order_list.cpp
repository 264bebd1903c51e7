/*
 * Loads a customer's orders from one table per order kind into a single list and answers questions
 * about that list. `orderdata` is the only part that reads the database; the other methods search
 * the entries in memory. It also sorts the entries, and `lastPurchase` depends on that order,
 * since it takes the first match as the newest.
 */
#include "desktop/shell/rules/order_list.h"

#include "accounts/positions/rules/purchase_dates.h"
#include "data/tables/orders/order_head.h"

namespace desktop {

std::optional<int> OrderList::find(OrderRef order) const {
  const auto found = std::ranges::find_if(*this, [&](const OrderEntry& entry) {
    // With `OrderKind::None`, if two kinds share a number, the newer order is found, because it
    // stands first.
    return entry.ref.lf_nr == order.lf_nr && (order.kind == OrderKind::None || order.kind == entry.ref.kind);
  });
  return found == end() ? std::nullopt : std::optional(int(found - begin()));
}

int OrderList::count(OrderKind kind) const {
  return int(std::ranges::count_if(*this, [&](const OrderEntry& entry) { return entry.ref.kind == kind; }));
}

QDate OrderList::lastPurchase(OrderKind kind) const {
  const auto found =
      std::ranges::find_if(*this, [&](const OrderEntry& entry) { return entry.ref.kind == kind && entry.isPurchase; });
  return found == end() ? QDate() : found->datum;
}

OrderList orderdata(const Session& session, qint64 kd_nr) {
  OrderList orders;
  // Customer number 0 gets an empty list without a query.
  if (kd_nr == 0) return orders;
  for (const OrderKind kind : orderKinds) {
    const Condition purchased = accounts::isPurchase(kind);
    // The order tables are wide, and the list needs only a few fields of each order.
    QStringList columns;
    for (const FieldInfo& field : {FieldInfo(OrderHead::lf_nr), FieldInfo(OrderHead::datum), FieldInfo(OrderHead::zeit),
                                   FieldInfo(OrderHead::filiale)})
      columns << field.name;
    // `purchased.matches` is evaluated on the fetched row, so the fields that it tests have to be
    // selected as well.
    for (const FieldInfo& field : accounts::purchaseFields(kind)) columns << field.name;
    const TablePtr& table = orderTable(kind);
    const QString select = QString("SELECT %1 FROM {%2} WHERE kd_nr = ?").arg(columns.join(", "), table->name);
    for (const Row<OrderHead>& order : rowsOf<OrderHead>(session.sqlexecute(table, select, {Value(kd_nr)}))) {
      orders.push_back({{kind, order[OrderHead::lf_nr]},
                        order[OrderHead::datum],
                        order[OrderHead::zeit],
                        order[OrderHead::filiale],
                        purchased.matches(order)});
    }
  }
  std::ranges::sort(orders, [](const OrderEntry& a, const OrderEntry& b) {
    // The comparison is turned round to sort descending. On the same day the time decides,
    // compared as text, and then the order number.
    return std::tie(a.datum, a.zeit, a.ref.lf_nr) > std::tie(b.datum, b.zeit, b.ref.lf_nr);
  });
  return orders;
}

}  // namespace desktop
