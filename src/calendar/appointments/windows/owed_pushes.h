#pragma once

#include "data/session.h"

namespace calendar {

/// Sends what this workstation owes the online calendar: after every save of an appointment and when a calendar desk
/// opens. A new event that may have reached it already is sent again only where the user, asked by its name, says so;
/// a failure says that the appointment is stored and when its push follows.
void finishOwedPushes(Session& session);

}  // namespace calendar
