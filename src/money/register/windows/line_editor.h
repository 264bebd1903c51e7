#pragma once

#include "frame/window_name.h"
#include "money/register/rules/receipt.h"

namespace money {

/// Shows all of a receipt line. Text, quantity, price and remark can be corrected until it is stored; of an order's
/// line only the texts.
inline constexpr WindowName<ReceiptLine, ReceiptLine> contpckassazeileedit{"contpckassazeileedit"};

}  // namespace money
