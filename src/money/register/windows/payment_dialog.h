#pragma once

#include "frame/window_name.h"
#include "money/register/rules/receipt.h"

namespace money {

struct PaymentResult {
  /// With what was entered in the dialog.
  Receipt receipt;
  /// Filled when the receipt has been stored.
  QString bonnum = {};
  /// Filled where the storing ended in doubt: what it stored ("Bon 000123"). It may be stored, so it is no open receipt
  /// any more; the database tells later whether it was stored (`Database::wasStored`).
  QString inDoubt = {};
};
/// Takes the payment of a receipt, and stores and prints it.
inline constexpr WindowName<Receipt, PaymentResult> bezahlen{"bezahlen"};

}  // namespace money
