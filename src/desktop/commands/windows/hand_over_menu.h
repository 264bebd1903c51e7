#pragma once

#include "frame/controls/menu.h"

// The entries of the desktop's menu that give the shown customer to a device or to another program.

namespace desktop {

class Desktop;

/// For the web service that the firm uses for vision profiles, if any.
Menu visionProfileEntries(Desktop& desk);
Menu deviceEntries(Desktop& desk);
/// For the programs that the workstation's INI file names.
Menu outsideProgramEntries(Desktop& desk);

}  // namespace desktop
