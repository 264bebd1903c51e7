#pragma once

#include "desktop/shell/windows/desktop.h"

namespace desktop {

enum class View { Standard, Overview };

/// What the view switch does: saves, then shows the order tabs or the freshly filled overview. For the firms that have
/// a protocol window in place of the overview it opens that; for those with neither it does nothing.
void switchView(Desktop& desk, View view);

}  // namespace desktop
