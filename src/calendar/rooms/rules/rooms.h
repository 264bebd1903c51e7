#pragma once

#include <QColor>

#include "core/dates.h"
#include "data/session.h"
#include "data/tables/calendar/raumtermine.h"
#include "data/tables/calendar/wartezimmer.h"

namespace calendar {

struct Room {
  QString name;
  QColor colour;
};
/// The rooms of the room planner in table order; none where the table is missing.
std::vector<Room> plannerRooms(const Session& session);
/// The entries of the room planner in a period, of one room or of all, by day and time.
Rows<Raumtermine> roomEntries(const Session& session, Period period, const QString& room = {});

/// The customers who still wait for an employee, in table order.
Rows<Wartezimmer> waitingFor(const Session& session, const QString& code);
/// All who still wait.
Rows<Wartezimmer> waiting(const Session& session);
/// "Termin erledigt!": the waiting row is done now.
void markWaitingDone(Session& session, qint64 recno);

/// What a to-do entry says.
struct TodoEntry {
  QDate vondat;
  QString kurzbez;
  QString whattodo;
};
/// Writes a to-do entry, a new one for record number 0, and answers its record number. Refused without a title, and
/// when the entry is gone meanwhile.
qint64 storeTodo(Session& session, qint64 recno, const TodoEntry& entry);
/// Deletes a to-do entry; false when it is gone.
bool deleteTodo(Session& session, qint64 recno);

/// The first day of calendar week n of a year, by the shop's week rule.
QDate firstDayOfWeek(int year, int week);

}  // namespace calendar
