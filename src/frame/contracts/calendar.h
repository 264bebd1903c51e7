#pragma once

#include "frame/window_name.h"

/// The windows of the appointment planner.
namespace windows {

/// The opening hours.
inline constexpr WindowName<> timeopen{"timeopen"};

}  // namespace windows
