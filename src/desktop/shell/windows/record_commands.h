#pragma once

#include "data/tables/orders/order_kind.h"

class QWidget;

namespace desktop {

class Desktop;
struct NewOrder;

/// Adds and deletes customers and orders: asks for rights and choices, runs the rules and shows the outcome.
class RecordCommands {
 public:
  explicit RecordCommands(Desktop& desk) : desk_(desk) {}

  void newCustomer();
  /// The menu behind "neuer Auftrag".
  void offerNewOrder(const QWidget* below);
  /// Adds the order (rules/new_order.h) to the shown customer, copying from the shown order; none when refused.
  OrderRef addnew(NewOrder request);
  /// The delete command: asks the right and the scope in the window `loschen`, and deletes.
  void loschen();

 private:
  Desktop& desk_;
  bool copiesMemo_ = true;
};

}  // namespace desktop
