#pragma once

#include "data/outbox/dispatch.h"
#include "data/session.h"
#include "data/tables/calendar/termin.h"
#include "platform/online_calendar.h"

// An appointment's push to the online calendar is a job of the outbox (kind `calendarPush`, by the appointment's
// number), owed with its save and done by the receiver that this file enrolls: "NEW" for a row without an event id,
// else "UPDATE". A new event's id is stored in the commit that settles its push. A "NEW" that the online calendar may
// have without having answered stays in doubt, and is pushed again only once the user, asked by the appointment's name,
// says so; an update in doubt goes again unasked, since a second one changes nothing. A deletion (`DEL`) is a job of
// the same kind, owed with the deletion: its subject marks it apart from the row's pushes, and its payload keeps what
// the online calendar needs of the row that is gone. An event that the online calendar no longer holds (deleted there)
// is a deletion done; a change of it is told once, and the row loses its event id, so that its next save enters it
// anew. A series with removed days ("1" in `id`) is never pushed: the online calendar would show the removed days.

namespace calendar {

/// What a push's job carries: nothing for a push of a stored row; for a deletion, what the online calendar needs of the
/// row that is gone and what names it to the user, as JSON. One that is neither does not read.
struct PushCodec {
  /// The row that a deletion keeps; none for a push.
  using Payload = std::optional<Row<Termin>>;
  static QString write(const Payload& deleted);
  static std::optional<Payload> read(const QString& text);
};
/// What a push's job is about: the appointment, by its number, and whether it is its deletion, whose subject is marked
/// apart ("DEL 123"), so that it is never taken for a push of the row still owed before it.
struct PushedAppointment {
  QString termin_nr;
  bool deletion = false;
};
/// Reads what it writes; a subject without an appointment's number does not read.
struct PushSubject {
  using Subject = PushedAppointment;
  static QString write(const Subject& pushed);
  static std::optional<Subject> read(const QString& text);
};
/// The kind of the outbox's jobs that push an appointment to the online calendar.
inline constexpr outbox::Kind<PushCodec, PushSubject> calendarPush{"CalendarPush"};

/// The property values that one appointment hands to the online calendar, in their order.
OnlineCalendar::Values pushValues(const Session& session, const Row<Termin>& row, const QString& action);

/// The id under which the online calendar holds the appointment; empty where it holds none ("1" marks a series with
/// removed days, which stands nowhere else).
QString eventIdOf(const Row<Termin>& row);

enum class Change { Stored, Deleted };
/// Records in the open transaction, with every change of an appointment, what the online calendar is owed of it, where
/// that is switched on: a row stored (new, changed, moved or copied) that names an employee owes its push, a row
/// deleted that the online calendar holds owes its deletion there. So a kill or a failure after the commit leaves it
/// owed, to be sent by the next chance (`finishOwedPushes`).
void owePush(Session& session, const Row<Termin>& row, Change change = Change::Stored);

/// The key of the appointments' lock (`topicOf<Termin>()`) under which events are taken in, and the deletions of
/// appointments that came as events are recorded (`deleted_events`).
inline const QString onlineEvents = "online";

/// Pushes what this workstation owes the online calendar, the oldest first, by the outbox (`outbox::finish`): after
/// every change of an appointment and when a calendar desk opens. A failure tells that the appointment is stored and
/// when its push follows; where the online calendar cannot be reached for one, the others wait for the next chance
/// unasked, since it cannot be reached for them either.
void finishOwedPushes(Session& session, const outbox::User& user);

}  // namespace calendar
