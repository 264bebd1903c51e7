/*
 * Reads and writes the tables behind the room planner, its waiting list and the to-do list. The
 * list readers answer an empty list when their table is missing. The writers find their row inside
 * a transaction and commit last, so an early return or a refusal stores nothing. A waiting row is
 * open while erledigt is empty, and marking it done fills that field with the time.
 */
#include "calendar/rooms/rules/rooms.h"

#include "calendar/planner/rules/lookups.h"
#include "core/clock.h"
#include "data/database.h"
#include "data/tables/calendar/raumdata.h"
#include "data/tables/money/todo.h"

namespace calendar {

std::vector<Room> plannerRooms(const Session& session) {
  std::vector<Room> rooms;
  if (!session.database().hasTable("raumdata")) return rooms;
  // A colour text that cannot be read gives light grey.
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
  // The search only steps forward, so it must not start after week 1. If the shop counts the week
  // of 1 January as the first, the week of 4 January can already be the second.
  if (weekNumber(day) != 1) day = weekOf(QDate(year, 1, 1)).from;
  while (weekNumber(day) != 1) day = day.addDays(7);
  // Week 12 of 2026 lies 77 days after 29 December 2025, on 16 March.
  return day.addDays(7 * (week - 1));
}

qint64 storeTodo(Session& session, qint64 recno, const TodoEntry& entry) {
  if (entry.kurzbez.trimmed().isEmpty()) throw Refusal("Bitte eine Kurzbezeichnung eingeben!");
  Transaction transaction{session};
  Row<Todo> row;
  if (recno > 0) {
    auto stored = session.hold<Todo>(recno);
    if (!stored) throw Refusal("Dieser Eintrag wurde inzwischen gelöscht.");
    // Starting from the stored row keeps the fields that are not part of the entry, such as
    // erledigt.
    row = *stored;
  }
  row.set(Todo::vondat, entry.vondat);
  row.set(Todo::kurzbez, entry.kurzbez.trimmed());
  row.set(Todo::whattodo, entry.whattodo);
  if (recno > 0) {
    session.update(row);
  } else {
    session.insert(row);
  }
  transaction.commit();
  return row.recno();
}

bool deleteTodo(Session& session, qint64 recno) {
  Transaction transaction{session};
  const auto row = session.findRecno<Todo>(recno);
  if (!row) return false;
  session.remove(*row);
  transaction.commit();
  return true;
}

}  // namespace calendar
