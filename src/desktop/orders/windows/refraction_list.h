#pragma once

#include "desktop/shell/windows/desktop.h"

namespace desktop {

/// Opens the refraction window on that entry, also when it is open on another one.
void openRefraction(Desktop& desk, OrderRef order, const QString& refday_nr);

}  // namespace desktop
