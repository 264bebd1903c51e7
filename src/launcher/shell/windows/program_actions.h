#pragma once

#include "launcher/shell/windows/context.h"

// What the main window does for the program and its installation as a whole.

namespace launcher {

/// Saves and closes the other windows and ends the program. A save that fails is reported but does not stop it.
void shutDown(Context& context, std::function<void()> afterwards = {});
/// After a confirmation, ends the program and starts the update program.
void programupdate(Context& context);

/// The pop-up of the command bar's "Menü".
void tsmenu(Context& context);
/// Tells the program's version.
void tsinfo();
void showChangeLog();
/// Offers the download of the report runtime that the setting `listandlabelversion` names, when it is missing.
void offerMissingRuntime();
/// Switches off the caches of the Windows network client, which hide other workstations' changes. Checks the rights
/// and tells the result.
void setsmbparameters();

}  // namespace launcher
