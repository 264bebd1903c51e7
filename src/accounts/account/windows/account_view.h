#pragma once

#include "accounts/account/rules/purchase_detail.h"
#include "frame/controls/grid.h"

namespace accounts {

/// Everything that a customer has bought, with its totals and the slip of the chosen purchase.
class AccountView : public QWidget {
 public:
  explicit AccountView(Session& session);

  void showCustomer(qint64 kd_nr);
  /// A right click on a receipt then offers to take it out of the customer's account.
  void offerDetaching();

 private:
  Grid* entryGrid();
  Grid* slipGrid();
  QWidget* totals();
  void showSlip();
  bool showsReceipt() const { return Purchase(curKonto_[CurKonto::modul]) == Purchase::Receipt; }
  void detach();

  Session& session_;
  qint64 kd_nr_ = 0;
  CustomerAccount account_;
  Cursor<CurKonto> curKonto_ = workingList<CurKonto>();
  Cursor<CurSelect> curSelect_ = workingList<CurSelect>();
  Grid* entries_;
};

}  // namespace accounts
