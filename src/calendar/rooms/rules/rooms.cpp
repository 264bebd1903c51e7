#include "calendar/rooms/rules/rooms.h"

#include "calendar/planner/rules/lookups.h"
#include "core/clock.h"
#include "data/database.h"
#include "data/tables/calendar/raumdata.h"

namespace calendar {

std::vector<Room> plannerRooms(const Session& session) {
  std::vector<Room> rooms;
  if (!session.database().hasTable("raumdata")) return rooms;
  for (const Row<Raumdata>& row : session.rows<Raumdata>().all())
    rooms.push_back({row[Raumdata::raum].trimmed(), colourOfText(row[Raumdata::raumfarbe]).value_or(Qt::lightGray)});
  return rooms;
}

Rows<Raumtermine> roomEntries(const Session& session, Period period, const QString& room) {
  if (!session.database().hasTable("raumtermine")) return {};
  const Condition days = Raumtermine::datum.within(period);
  return session.rows<Raumtermine>(room.isEmpty() ? days : days && Raumtermine::raum.is(room))
      .orderBy({Raumtermine::datum, Raumtermine::timevon})
      .all();
}

Rows<Wartezimmer> waitingFor(const Session& session, const QString& code) {
  if (!session.database().hasTable("wartezimmer")) return {};
  return session.rows<Wartezimmer>(Wartezimmer::erledigt.isEmpty() && Wartezimmer::employ.is(code.trimmed())).all();
}

Rows<Wartezimmer> waiting(const Session& session) {
  if (!session.database().hasTable("wartezimmer")) return {};
  return session.rows<Wartezimmer>(Wartezimmer::erledigt.isEmpty()).all();
}

void markWaitingDone(Session& session, qint64 recno) {
  Transaction transaction{session};
  auto row = session.findRecno<Wartezimmer>(recno);
  if (!row) return;
  row->set(Wartezimmer::erledigt, now().toString("dd.MM.yyyy HH:mm"));
  session.update(*row);
  transaction.commit();
}

QDate firstDayOfWeek(int year, int week) {
  // The week that holds 4 January is the first by the usual rule; step from the week of a day in it.
  QDate day = weekOf(QDate(year, 1, 4)).from;
  if (weekNumber(day) != 1) day = weekOf(QDate(year, 1, 1)).from;
  while (weekNumber(day) != 1) day = day.addDays(7);
  return day.addDays(7 * (week - 1));
}

}  // namespace calendar
