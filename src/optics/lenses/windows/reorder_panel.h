#pragma once

#include "data/session.h"
#include "data/tables/optics/reorder.h"
#include "data/tables/orders/order_head.h"
#include "frame/ui.h"

namespace optics {

/// Notes to which earlier order, and to which side of it, the lenses of an order refer.
class ReorderPanel : public QWidget {
 public:
  ReorderPanel(Session& session, std::function<void()> saved);

  /// Appears with the order's reference, or with a new one.
  void showOrder(const Row<OrderHead>& order);

 private:
  Cursor<Reorder> reference_;
  TextBox* earlierOrder_ = nullptr;
};

}  // namespace optics
