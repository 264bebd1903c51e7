#pragma once

#include "data/session.h"
#include "data/tables/calendar/termin.h"
#include "platform/online_calendar.h"

namespace calendar {

/// The property values that one appointment hands to the online calendar, in their order.
OnlineCalendar::Values pushValues(const Session& session, const Row<Termin>& row, const QString& action);

enum class Pushed { Off, NoEmployee, Sent };
/// `onlinkalender`: sends an appointment with "NEW", "UPDATE" or "DEL" when the online calendar is switched on
/// (`onlinekalender` 1). The id of a new event is stored in the row at once, so that the next save updates it. A
/// failure throws and leaves the row as it was. Runs outside any transaction: it waits for the bridge.
Pushed onlinkalender(Session& session, const QString& termin_nr, const QString& action);

}  // namespace calendar
