#include "accounts/positions/rules/order_records.h"

#include "data/tables/orders/auffssg.h"

namespace accounts {
namespace {

bool standsOn(const AnyCursor& cursor, const Condition& key) { return !cursor.eof() && key.matches(cursor.record()); }

enum class Cursors { Reread, AsPlaced };

/// An empty row when there is none.
Record pendingOrStored(Session& session, const TablePtr& table, const Condition& key, Cursors cursors) {
  const AnyCursor cursor = session.fileselect(table);
  const bool takesCursor = cursors == Cursors::AsPlaced || cursor.isNew() || cursor.record().isChanged();
  if (standsOn(cursor, key) && takesCursor) return cursor.record();
  const auto stored = session.rows<ChangeStamp>(table, key).first();
  return stored ? Record(*stored) : Record(table);
}

std::optional<OrderRecords> readOrder(Session& session, OrderRef order, Cursors cursors) {
  if (!order) return {};
  const Condition key = OrderKey::lf_nr == order.lf_nr;
  const Record head = pendingOrStored(session, orderTable(order.kind), key, cursors);
  if (head.recno() == 0) return {};
  if (order.kind != OrderKind::Spectacles)
    return OrderRecords{order, Row<OrderHead>(head), Row<OrderCharges>(head), {}};
  return OrderRecords{order, Row<OrderHead>(head),
                      Row<OrderCharges>(pendingOrStored(session, chargesTable(order.kind), key, cursors)),
                      pendingOrStored(session, tableOf<Auffssg>(), key, cursors)};
}

}  // namespace

std::optional<OrderRecords> OrderRecords::read(Session& session, OrderRef order) {
  return readOrder(session, order, Cursors::Reread);
}

std::optional<OrderRecords> OrderRecords::placed(Session& session, OrderRef order) {
  return readOrder(session, order, Cursors::AsPlaced);
}

Row<Stamm> customerRecord(Session& session, qint64 kd_nr) {
  return Row<Stamm>(pendingOrStored(session, tableOf<Stamm>(), Stamm::kd_nr == kd_nr, Cursors::Reread));
}

void writeOrderFields(Session& session, const TablePtr& table, qint64 lf_nr, const std::vector<Assignment>& values) {
  const Condition key = OrderKey::lf_nr == lf_nr;
  const AnyCursor cursor = session.fileselect(table);
  if (standsOn(cursor, key)) {
    if (!cursor.isNew()) cursor.requery();
    cursor.assign(values);
    if (cursor.isNew()) return;
    std::vector<FieldInfo> fields;
    for (const Assignment& value : values) fields.push_back(value.field);
    // Forced: as the header says, the caller took the values from rows it holds.
    cursor.storeFields(fields);
  } else if (auto row = session.rows<OrderKey>(table, key).first()) {
    row->assign(values);
    // Forced: as the header says, the caller took the values from rows it holds.
    if (row->isChanged()) session.update(*row, Force::Yes);
  }
}

}  // namespace accounts
