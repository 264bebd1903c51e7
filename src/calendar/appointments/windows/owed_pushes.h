#pragma once

#include "data/session.h"

namespace calendar {

/// Pushes what the online calendar is owed (`finishOwedPushes`), asking and telling the user: after every change of an
/// appointment at a window, and when a calendar desk opens.
void pushOwed(Session& session);

}  // namespace calendar
