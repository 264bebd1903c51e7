#pragma once

#include "frame/ui.h"
#include "money/register/rules/receipt.h"

namespace money {

/// The batch numbers and expiry dates of the contact lenses on a receipt. What is entered is stored in their order or
/// repurchase at once. Null when the receipt has neither.
QWidget* batchPanel(Session& session, const Receipt& receipt, const std::function<QString()>& customerText);

}  // namespace money
