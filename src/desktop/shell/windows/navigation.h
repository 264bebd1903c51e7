#pragma once

#include "data/cursor.h"
#include "data/tables/orders/order_kind.h"
#include "desktop/shell/windows/state.h"

namespace desktop {

class Desktop;

/// Moves the desktop from customer to customer. Each move saves first and stays when that is refused. The steps follow
/// the order and the filter of the cursor `stamm`.
class Navigation {
 public:
  explicit Navigation(Desktop& desk) : desk_(desk) {}

  /// Shows the first customer of a desktop that is opening.
  void start(qint64 kd_nr, OrderRef order);
  void prior() { move(&AnyCursor::prior); }
  void next() { move(&AnyCursor::next); }
  /// False when the customer, or an order that is named, is not found.
  bool seek(qint64 kd_nr, OrderRef order = {});
  /// Lets the user choose in the search window.
  void search(bool extended = false);
  /// Reads the shown customer and his orders again, keeping pending changes; when he is gone, a neighbour is shown.
  /// Answers whether the order to be shown was found. After a save, what it has read and booked is taken from it.
  bool refreshform(OrderRef order = {}, const std::optional<Saved>& saved = std::nullopt);
  /// After a move, once the window is visible: opens the customer's memo and greets him, where that is due.
  void welcome();

 private:
  void move(bool (AnyCursor::*step)() const);
  bool arrive(OrderRef order, bool remembers, const std::optional<Saved>& saved = std::nullopt);
  void memoshow();

  Desktop& desk_;
  bool memoIsDue_ = false;
  bool greetingIsDue_ = false;
};

}  // namespace desktop
