#pragma once

#include "data/outbox/receivers.h"
#include "data/session.h"
#include "data/tables/calendar/termin.h"
#include "platform/online_calendar.h"

// An appointment's push to the online calendar is a job of the outbox (kind `calendarPush`, by the appointment's
// number), owed with its save and done by the receiver that this file enrolls: "NEW" for a row without an event id,
// else "UPDATE". A new event's id is stored in the commit that settles its push. A "NEW" that the online calendar may
// have without having answered stays in doubt, and is pushed again only once the user, asked by the appointment's name,
// says so; an update in doubt goes again unasked, since a second one changes nothing.

namespace calendar {

/// The kind of the outbox's jobs that push an appointment to the online calendar.
inline const QString calendarPush = "CalendarPush";

/// The property values that one appointment hands to the online calendar, in their order.
OnlineCalendar::Values pushValues(const Session& session, const Row<Termin>& row, const QString& action);

enum class Pushed { Off, NoEmployee, Sent };
/// `onlinkalender`: sends an appointment with "NEW", "UPDATE" or "DEL" when the online calendar is switched on
/// (`onlinekalender` 1), at once and not through the outbox: the deletion, which waits for it. The id of a new event is
/// stored in the row in one commit with the push that the appointment owed, which is then done. A failure throws and
/// leaves the row as it was. Runs outside any transaction: it waits for the bridge.
Pushed onlinkalender(Session& session, const QString& termin_nr, const QString& action);

/// Records in the open transaction, after the row is written, that the appointment owes its push to the online
/// calendar, where that is switched on and the row names an employee: so a kill or a failure after the commit leaves
/// it owed, to be sent by the next save or the calendar's next opening (`finishOwedPushes`).
void owePush(Session& session, const Row<Termin>& row);

/// Pushes what this workstation owes the online calendar, the oldest first, by the outbox (`outbox::finishOwed`): after
/// every save of an appointment and when a calendar desk opens. A failure tells that the appointment is stored and when
/// its push follows; where the online calendar cannot be reached for one, the others wait for the next chance unasked,
/// since it cannot be reached for them either.
void finishOwedPushes(Session& session, const outbox::User& user);

}  // namespace calendar
