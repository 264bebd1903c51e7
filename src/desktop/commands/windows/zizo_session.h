#pragma once

#include "desktop/shell/windows/desktop.h"

// The desktop's ZIZO session: the shown customer is handed to ZIZO, either through the ZIZO 4 link or through the
// native files of the ZIZO daemon, the desktop waits meanwhile, and afterwards it reads the measurements again.

namespace desktop {

/// Whether the shop hands customers to ZIZO at all.
bool offersZizo();
/// The button "Zizo": stores pending edits, then starts the session that the settings choose.
void startZizo(Desktop& desk);
/// Makes the link to the ZIZO 4 database, through which the hearing-aid page reads the measurements.
void zizo40init(Desktop& desk);
/// Hands the customer to ZIZO 4 and waits up to a second for its side to run.
void zizo40show(Desktop& desk, bool visible);
/// Ends the session: the info window closes, the desktop leaves its wait mode and shows the measurements anew.
void zizobeenden(Desktop& desk);
/// Whether a session runs.
bool zizoRuns(const Desktop& desk);

}  // namespace desktop
