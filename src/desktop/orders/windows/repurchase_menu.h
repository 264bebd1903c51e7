#pragma once

#include "desktop/shell/windows/desktop.h"

namespace desktop {

/// The menu of the list of repurchases; `kauf_nr` is that of its current row, or 0.
void offerRepurchaseMenu(Desktop& desk, qint64 kauf_nr);

}  // namespace desktop
