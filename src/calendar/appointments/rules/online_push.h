#pragma once

#include "data/session.h"
#include "data/tables/calendar/termin.h"
#include "platform/online_calendar.h"

namespace calendar {

/// The property values that one appointment hands to the online calendar, in their order.
OnlineCalendar::Values pushValues(const Session& session, const Row<Termin>& row, const QString& action);

enum class Pushed { Off, NoEmployee, Sent };
/// `onlinkalender`: sends an appointment with "NEW", "UPDATE" or "DEL" when the online calendar is switched on
/// (`onlinekalender` 1). The id of a new event is stored in the row in one commit with the push that the appointment
/// owed, which is then done. A failure throws and leaves the row as it was. Runs outside any transaction: it waits for
/// the bridge. A save sends through `sendOwedPush`; the deletion calls this directly.
Pushed onlinkalender(Session& session, const QString& termin_nr, const QString& action);

/// Records in the open transaction, after the row is written, that the appointment owes its push to the online
/// calendar, where that is switched on and the row names an employee: so a kill or a failure after the commit leaves
/// it owed, to be sent by the next save or the calendar's next opening (`owedPushes`).
void owePush(Session& session, const Row<Termin>& row);

struct OwedPush {
  QString termin_nr;
  /// Begun here and not known done, for a row that has no event id yet: the online calendar may have the event
  /// already, so it is pushed "NEW" again only once the user has said so.
  bool inDoubt = false;
};
/// What this workstation owes, the oldest first, once for each appointment; none while the online calendar is off.
std::vector<OwedPush> owedPushes(Session& session);
/// Sends an owed push: "UPDATE" for a row that has its event id, else "NEW". It is begun in a commit of its own before
/// the request. Where the online calendar refused it, it is owed again; a "NEW" that may have reached it (no answer)
/// stays begun and in doubt. An `HttpError` says that the online calendar could not be reached or did not answer.
/// Answers `Off` where nothing was left to send (another workstation has it, the row is gone, or the online calendar
/// is off).
Pushed sendOwedPush(Session& session, const OwedPush& push);

}  // namespace calendar
