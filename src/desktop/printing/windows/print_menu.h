#pragma once

#include "desktop/shell/windows/desktop.h"
#include "frame/contracts/orders.h"

namespace windows {

/// Prints a sheet of the order, or answers the template (`repofile.rechkurz`) of the invoice that is to be written.
inline constexpr WindowName<CustomerOrder, QString> reports{"reports"};
/// The same choice in a window that stays open beside the desktop and opens the invoice form itself.
inline constexpr WindowName<CustomerOrder> reportsfree{"reportsfree"};

}  // namespace windows

namespace desktop {

/// Saves, and offers the prints of the shown order.
void printmenue(Desktop& desk);

}  // namespace desktop
