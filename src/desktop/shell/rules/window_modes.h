#pragma once

#include "data/session.h"

namespace desktop {

/// The edit state that the window of this name (in capitals) needs when it opens from the desktop, as the table
/// `formausdesktop` lists it: 0 none, 1 the order's, 2 the customer's, 3 the state as it is. A window not listed yet
/// gets its row with 0, one row also when several workstations open it for the first time at once.
int windowEditState(Session& session, const QString& formname);

}  // namespace desktop
