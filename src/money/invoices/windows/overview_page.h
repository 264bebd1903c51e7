#pragma once

#include "frame/contracts/money.h"
#include "money/invoices/windows/invoice_controls.h"
#include "money/invoices/windows/overview_filter.h"

namespace money {

/// One of the overview's three lists, with the details of its current row. What is edited there is stored at once.
class OverviewPage : public QWidget {
 public:
  OverviewPage(Session& session, OverviewFilter& filter) : session_(session), filter_(filter) {}

  /// Fills the list anew.
  virtual void select(OverviewFilter::Change change) = 0;
  virtual void pay() = 0;
  virtual bool canCancel() const { return false; }
  virtual bool isCancelled() const { return false; }
  virtual void setCancelled(bool) {}

 protected:
  void arrange(ui::Item list, ui::Item details) { ui::fill(this, ui::row({ui::grow(list), ui::grow(details)}, 10)); }
  /// Asks for a payment in the payment dialog, as the current row is shown, and books it. Where another workstation
  /// has paid meanwhile, the user is told, `book` has shown what is stored now, and the dialog asks again with that.
  /// Answers what `book` answered; false when the user cancelled.
  static bool payUntilStored(const std::function<windows::PaymentArguments()>& shown,
                             const std::function<bool(const windows::PaymentEntry&)>& book);
  /// False, after a message, when the list has no current row.
  static bool hasChosen(const AnyCursor& list) {
    if (list.eof()) inform("Keine Daten ausgewählt", "Info");
    return !list.eof();
  }

  Session& session_;
  OverviewFilter& filter_;
};

}  // namespace money
