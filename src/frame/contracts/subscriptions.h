#pragma once

#include "frame/contracts/orders.h"
#include "frame/window_name.h"

namespace windows {

/// The co-payment insurance of an order.
inline constexpr WindowName<CustomerOrder> szk{"szk"};
/// Lists the customer's co-payment insurances. Answers true when `szk` is not to follow.
inline constexpr WindowName<CustomerOrder, bool> szkaufstellung{"szkaufstellung"};
/// What some firms have in place of the insurance.
inline constexpr WindowName<CustomerOrder> abgabeinfo{"abgabeinfo"};
/// The flat-rate calculator.
inline constexpr WindowName<CustomerOrder> flaterate{"flaterate"};
/// The subscription of an order, and the older window for it.
inline constexpr WindowName<CustomerOrder> aboapi{"aboapi"};
inline constexpr WindowName<CustomerOrder> abo{"abo"};

}  // namespace windows
