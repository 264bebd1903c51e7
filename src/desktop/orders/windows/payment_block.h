#pragma once

#include "desktop/orders/windows/block.h"

namespace desktop {

/// How far an order of any kind has been paid and handed over, and the way to its completion.
class PaymentBlock : public Block {
 public:
  PaymentBlock(Desktop& desk, const QString& name, OrderKind kind);

  /// Brings the order's payment fields up to date from its invoices and receipts.
  void showOrder() override;

 private:
  void showStatus();
  void listInvoices();

  Cursor<OrderHead> order_;
  Button* complete_ = nullptr;
  TextBox* settlement_ = nullptr;
  TextBox* receipt_ = nullptr;
  ComboBox* invoices_ = ui::comboInput("comboRechNr", {});
};

}  // namespace desktop
