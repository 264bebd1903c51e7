#pragma once

#include "launcher/shell/windows/context.h"

namespace launcher {

/// The first of the settings pages: the main window's place, the tariffs, and the ways to the settings windows.
QWidget* preferencesPage(Context& context);

}  // namespace launcher
