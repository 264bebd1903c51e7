#pragma once

#include "money/register/windows/open_receipt.h"

// How orders and repurchases come onto the open receipt.

namespace money {

/// Asks whether the rest or a deposit is paid.
void takeOrder(Session& session, OpenReceipt& open, OrderRef order);
/// Through the customer search: a customer alone, one of his orders, or a repurchase.
void takeFromSearch(Session& session, OpenReceipt& open, const QString& name);

}  // namespace money
