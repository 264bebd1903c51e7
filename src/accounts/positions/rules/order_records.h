#pragma once

#include "data/session.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/order_charges.h"
#include "data/tables/orders/order_head.h"
#include "data/tables/orders/order_kind.h"

namespace accounts {

/// An order as a session sees it: with the pending changes of the cursors that stand on it, else as it is stored.
struct OrderRecords {
  OrderRef ref;
  Row<OrderHead> head;
  Row<OrderCharges> charges;
  /// Of a spectacle order: its row of `auffssg`.
  Record frames;

  /// Nothing when there is no such order.
  static std::optional<OrderRecords> read(Session& session, OrderRef order);
  /// The same for a caller that has just placed the session's cursors on the order: the rows they stand on are taken
  /// as they hold them, and only those that no cursor holds are read.
  static std::optional<OrderRecords> placed(Session& session, OrderRef order);

  /// False for a new order that only its session knows.
  bool isStored() const { return head.recno() > 0; }
  qint64 customer() const { return head[OrderHead::kd_nr]; }
};

/// The customer in the same way; an empty row when there is none.
Row<Stamm> customerRecord(Session& session, qint64 kd_nr);

/// Sets fields in the order's row of a table, also in the session's cursor when that stands on it, and stores those
/// that differ without comparing them with what is stored. A row that is new stays pending. It serves the editing of
/// an order, whose window's session may hold it new: only for values that the caller took from rows it holds in its
/// transaction (the sums of the positions under their lock), or for values of an order that this workstation edits
/// under the order's lock (`Lock::Order`), which the caller tests with `testLockHeld` in its transaction (the lens
/// order's lenses and prescription); never for one typed over a value shown otherwise. A sale, a payment or a
/// completion books the order instead (`order_booking.h`).
void writeOrderFields(Session& session, const TablePtr& table, qint64 lf_nr, const std::vector<Assignment>& values);

}  // namespace accounts
