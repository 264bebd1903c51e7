/*
 * Reads an order and its customer as stored and lays unsaved typing over them. A missing row comes
 * back as an empty one, and read tells it by its record number 0. Only the order's head decides
 * whether the order exists.
 */
#include "accounts/positions/rules/order_records.h"

#include "data/tables/orders/auffssg.h"
#include "data/typed_change.h"

namespace accounts {
namespace {

/// An empty row when there is none.
Record stored(const Session& session, const TablePtr& table, const Condition& key) {
  const auto row = session.rows<ChangeStamp>(table, key).first();
  return row ? Record(*row) : Record(table);
}

}  // namespace

std::optional<OrderRecords> OrderRecords::read(const Session& session, OrderRef order) {
  if (!order) return {};
  const Condition key = OrderKey::lf_nr == order.lf_nr;
  const Record head = stored(session, orderTable(order.kind), key);
  if (head.recno() == 0) return {};
  // Other kinds keep head and charges in one row, so both are made from the same record and the
  // frames stay without a table.
  if (order.kind != OrderKind::Spectacles)
    return OrderRecords{order, Row<OrderHead>(head), Row<OrderCharges>(head), {}};
  return OrderRecords{order, Row<OrderHead>(head), Row<OrderCharges>(stored(session, chargesTable(order.kind), key)),
                      stored(session, tableOf<Auffssg>(), key)};
}

void OrderRecords::takeTyped(const OrderRecords& shown) {
  head.assign(typedValues(shown.head));
  charges.assign(typedValues(shown.charges));
  // Frames have a table only in a spectacle order, so both sides are asked before anything is
  // carried over.
  if (frames.tablePtr() && shown.frames.tablePtr()) frames.assign(typedValues(shown.frames));
}

Row<Stamm> customerRecord(const Session& session, qint64 kd_nr) {
  return Row<Stamm>(stored(session, tableOf<Stamm>(), Stamm::kd_nr == kd_nr));
}

}  // namespace accounts
