#pragma once

#include <QColor>

#include "data/session.h"
#include "data/tables/customers/category.h"
#include "data/tables/orders/order_head.h"
#include "data/tables/orders/order_kind.h"

namespace desktop {

/// The backgrounds of an order's blocks, by its colour categories.
struct BlockColours {
  /// Green for an offer and red for a complaint, whatever the category.
  QColor head;
  /// The first pair, the refractions or the hearing aids.
  QColor first;
  /// The second pair, the contact lenses or the ear moulds.
  QColor second;
};
BlockColours showcolor(const Rows<Category>& palette, OrderKind kind, const Row<OrderHead>& order);

/// The background of the order pages.
QColor pageColour(const Session& session);
/// Orange and red for the memo markers 2 and 3, else invalid.
QColor markerColour(qint64 xmem);

}  // namespace desktop
