#pragma once

#include "desktop/shell/rules/new_order.h"
#include "frame/controls/menu.h"

namespace desktop {

class Desktop;

/// Fills the shown order from a device.
using Import = void (*)(Desktop&);

/// The kinds of order with their copy choices, for a sale and below that for an offer and a complaint. The choices that
/// copy are open only for the kind of the shown order. `create` gets the request and the device import, if any, that is
/// to fill the new order.
Menu newOrderMenu(OrderKind shown, const std::function<void(const NewOrder&, Import import)>& create);

}  // namespace desktop
