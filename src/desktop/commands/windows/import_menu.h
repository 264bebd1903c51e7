#pragma once

#include "frame/contracts/devices.h"
#include "frame/controls/menu.h"

namespace desktop {

class Desktop;

/// Puts the shown order into edit mode and offers what can be taken into it: measurements of devices, the customer's
/// refractions and his other orders.
void offerImports(Desktop& desk);

/// A sub-menu with the customer's refractions and one with his optical orders, as far as he has any.
Menu earlierValues(Desktop& desk);
/// Opens a device's window for the shown order.
void importWith(Desktop& desk, WindowName<windows::DeviceImport> window, windows::DeviceImport request);

}  // namespace desktop
