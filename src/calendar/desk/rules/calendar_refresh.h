#pragma once

#include <chrono>
#include <functional>

#include "data/session.h"

namespace calendar {

/// The desk has opened: the workstation's calendar handshake is idle for the branch.
void resetCalendarRequest(int branch);
/// "Kalender aktualisieren": asks the calendar companion, or with `UseCituro` 1 the booking companion, to bring the
/// online calendar's appointments.
void requestRefresh(int branch);

enum class RefreshEnd { Done, TimedOut };
/// Reads the answer up to 50 times, one `step` apart, and tells each wait (1 to 49) before it waits. A missing
/// status counts as done; the booking companion is done when its result begins with "OK".
RefreshEnd awaitRefresh(const std::function<void(int reading)>& waiting, std::chrono::milliseconds step);

/// Takes in the appointments that a companion has handed in as `Kalenderdaten.xml` beside its handshake file, the
/// calendar companion's as events of the online calendar, the booking companion's (`UseCituro` 1) as its own: an
/// event whose id is known, as `termin_id` or `id`, or whose appointment this shop has deleted (`deletedHere`), is
/// skipped; a title that ends in an employee's code gives that employee. The file is then renamed, so that it is
/// taken once. Answers how many appointments were added.
int importCalendarData(Session& session, int branch);
/// An extended view is built: when a refresh was asked for (`glOnlineFetch`) and the companion has finished since,
/// its appointments are taken in now. Answers how many were added.
int finishPendingRefresh(Session& session, int branch);

/// Whose ids a list of events gives: the online calendar's, which its appointments keep as their event there (`id`
/// beside `termin_id`), or a booking service's, which name nothing in the online calendar (`termin_id` alone).
enum class EventsOf { OnlineCalendar, BookingService };
/// The file as the wrapper's event list: the same rule, for any document.
int importEvents(Session& session, const QByteArray& document, int branch, EventsOf source);

/// The calendar of a branch in the account's list: entry n of its identifiers, counted from 0, is branch n's.
QString calendarOfBranch(const QByteArray& calendarList, int branch);
/// `fetchmonat`: the events of a month of this year from the branch's online calendar, taken in as above.
int fetchmonat(Session& session, int month, int branch);

}  // namespace calendar
