#pragma once

#include "frame/window_name.h"

/// The windows of the cash register, the invoices and the accounting exports.
namespace windows {

/// The export of bookings to the accounting program.
inline constexpr WindowName<> export2fibu{"export2fibu"};

}  // namespace windows
