#pragma once

#include "core/decimal.h"

// What stands on the counter beside the screen. Failures throw Error.

namespace money {

/// Does nothing at a workstation without the setting PrinterPort.
void openDrawer();
/// Writes the file that the customer display reads, whether or not one is attached.
void showOnCustomerDisplay(Decimal due, Decimal given);

}  // namespace money
