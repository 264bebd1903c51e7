#pragma once

#include "money/register/rules/receipt.h"

namespace money {

/// Books the deposit, the order's payment or the repurchase that the receipt holds, or takes that back for a
/// correction. It is a step of `storeReceiptLines`, before the lines are stored.
void bookOrder(Session& session, const Receipt& receipt, const QString& bonnum, const VatRates& rates);

}  // namespace money
