#pragma once

#include "frame/window_name.h"
#include "money/register/rules/receipt.h"

namespace money {

struct PaymentResult {
  /// With what was entered in the dialog.
  Receipt receipt;
  /// Filled when the receipt has been stored.
  QString bonnum = {};
};
/// Takes the payment of a receipt, and stores and prints it.
inline constexpr WindowName<Receipt, PaymentResult> bezahlen{"bezahlen"};

}  // namespace money
