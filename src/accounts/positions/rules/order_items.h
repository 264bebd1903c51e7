#pragma once

#include "accounts/positions/rules/goods_groups.h"
#include "accounts/positions/rules/order_records.h"

namespace accounts {

/// What a frame, lens, device or ear mould of an order asks of its position.
struct OrderItem {
  PositionType type;
  /// False when the order names no such item.
  bool present;
  Row<Wgruppen> group;
  /// Fields of `konto`, for a new position and an existing one alike. The accessory key is the rebuild's.
  std::vector<Assignment> values;
};

/// One for each item that an order of the kind can have.
std::vector<OrderItem> orderItems(const OrderRecords& order, const GoodsGroups& groups);

/// What the goods groups of a contact-lens order's lenses add to it: their short names and the texts of their lines.
std::vector<Assignment> contactLensGroupFields(const Record& cauftrag, const GoodsGroups& groups);

}  // namespace accounts
