#pragma once

#include "desktop/orders/windows/order_slots.h"

namespace desktop {

// What can be done about the supplier order of one frame, or one contact lens, of the shown order.
Menu frameLineMenu(Desktop& desk, Pair pair);
Menu lensLineMenu(Desktop& desk, Side side);

}  // namespace desktop
