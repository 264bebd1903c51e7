#pragma once

#include "data/session.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/order_charges.h"
#include "data/tables/orders/order_head.h"
#include "data/tables/orders/order_kind.h"

namespace accounts {

/// An order's rows: as they are stored, or as a window shows them, with what the user typed into them and has not
/// stored yet.
struct OrderRecords {
  OrderRef ref;
  Row<OrderHead> head;
  Row<OrderCharges> charges;
  /// Of a spectacle order: its row of `auffssg`.
  Record frames;

  /// As it is stored; nothing when there is no such order.
  static std::optional<OrderRecords> read(const Session& session, OrderRef order);

  qint64 customer() const { return head[OrderHead::kd_nr]; }
  /// Whether the user typed into any of the rows.
  bool isTyped() const { return head.isChanged() || charges.isChanged() || frames.isChanged(); }
  /// What the user typed into `shown`, taken over these rows.
  void takeTyped(const OrderRecords& shown);
};

/// The customer as stored; an empty row when there is none.
Row<Stamm> customerRecord(const Session& session, qint64 kd_nr);

}  // namespace accounts
