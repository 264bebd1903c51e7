#pragma once

#include <QWidget>

#include "accounts/accessories/rules/accessory_summary.h"
#include "accounts/positions/rules/care_purchases.h"

namespace accounts {

/// An accessory account by article and price. It follows the cursor of the purchases; its buttons store that cursor.
class SummaryPanel : public QWidget {
 public:
  SummaryPanel(Session& session, const CareAccount& account, const Cursor<Konto>& sales, bool allowsSelling);

 private:
  QWidget* grid(bool allowsSelling);
  QWidget* totals();
  void refresh();
  void buttonnewclicked();
  void buttoncmdrabokclicked();

  Session& session_;
  CareAccount account_;
  Cursor<Konto> sales_;
  AccessorySummary summary_;
  Cursor<CurBatterie> curBatterie_ = workingList<CurBatterie>();
};

}  // namespace accounts
