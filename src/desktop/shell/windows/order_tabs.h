#pragma once

#include "desktop/shell/rules/order_list.h"

namespace desktop {

class Desktop;

/// Chooses the shown order, and which of the customer's orders have a tab when there are more than `zeigauftr`.
class OrderTabs {
 public:
  explicit OrderTabs(Desktop& desk) : desk_(desk) {}

  /// Reads the list of orders again and shows the wanted one, else the one shown so far, else the newest. Answers
  /// whether the wanted one was found.
  bool orderart(OrderRef wanted = {});
  /// A click on the order's tab: saves, then shows it. False when the shown order cannot be left or the other is gone.
  bool show(OrderRef order);
  /// The same by position in the list, from 1; a position that the list lacks gives the newest order.
  void setpagezorkin(int position);
  /// To the next older (1) or newer (-1) order.
  void step(int direction);

  /// The position in the list of the first tab's order, from 0.
  int movepage() const { return movepage_; }
  int tabCount() const;

  /// For a change of customer: like `orderart`, but the events are left to the caller. The customer's orders are
  /// read, unless they are known.
  bool load(OrderRef wanted, const OrderList* known = nullptr);
  /// Tells the panels which order is shown, and brings its account positions up to date unless they have just been
  /// booked.
  void announceOrder(OrderRef booked = {});

 private:
  void position(OrderRef order);
  void scrollTo(int row);

  Desktop& desk_;
  int movepage_ = 0;
};

}  // namespace desktop
