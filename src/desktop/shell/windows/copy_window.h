#pragma once

#include "desktop/shell/rules/order_copies.h"
#include "frame/window_name.h"

namespace desktop {

/// Lets the user tick what a new spectacle order takes over from the shown one.
inline constexpr WindowName<NoArguments, CopyChoices> newbrille{"newbrille"};

}  // namespace desktop
