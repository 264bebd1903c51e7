#pragma once

#include "core/event.h"
#include "frame/form.h"

namespace launcher {

/// What the middle of the main window shows: the pages of the menu, or one of the start panel's lists.
enum class View { Menu, Orders, Notifications, Birthdays, OpenInvoices, SupplierOrders, Subscriptions, Search };

/// What the panels of the main window share. It lives as long as they do.
class Context {
 public:
  explicit Context(Form& window);

  Form& window() const { return window_; }
  /// Nothing saves its cursors when the program ends, so panels store their changes at once.
  Session& session() const { return window_.session(); }

  int homeBranch() const { return homeBranch_; }
  /// As it is named now, for the branch can be renamed while the program runs.
  QString homeBranchName() const;
  /// Works for another branch from now on, with its settings, address and colours. Asks nothing.
  void menuextras(int branch);

  View view() const { return view_; }
  /// Leaves the customer list and shows the view; the active orders and the open invoices only with their rights.
  void setsize(View view);

  /// The customer whose orders the preview page lists; 0 while the left panel shows its buttons.
  qint64 customer() const { return customer_; }
  /// Turns the left panel into the customer list, on this customer, and brings the preview page to the front.
  void showCustomer(qint64 kd_nr);

  /// A view's button was pressed, perhaps that of the shown one. A panel that is built by this press does not hear it.
  Event<> viewChosen;
  Event<> customerChanged;
  Event<> branchChanged;
  /// The user is back from another window, where any data may have changed.
  Event<> activated;
  /// The main window has been moved or resized.
  Event<> placeChanged;

 private:
  Form& window_;
  int homeBranch_;
  View view_ = View::Menu;
  qint64 customer_ = 0;
};

}  // namespace launcher
