/*
 * Deletes appointments, takes single days out of a series and copies appointments. Each of these
 * operations opens its own transaction and commits as its last step, so an early return or a
 * thrown `Refusal` leaves before the commit. Where the online calendar has to learn of a change,
 * the push is owed inside that transaction, together with the change itself.
 */
#include "calendar/appointments/rules/appointment_changes.h"

#include "calendar/appointments/rules/online_push.h"
#include "core/clock.h"
#include "data/assignments.h"
#include "data/database.h"
#include "data/tables/calendar/deleted_events.h"
#include "data/tables/calendar/loschtermine.h"
#include "data/tables/calendar/teiltermin.h"
#include "data/tables/calendar/termin.h"

namespace calendar {
namespace {

// For operations that cannot go on without the row; `deleteAppointment` looks it up itself, since
// a missing row is an ordinary result there.
Row<Termin> appointment(const Session& session, const QString& number) {
  const auto row = session.find<Termin>(Termin::termin_nr == number);
  if (!row) throw Refusal("Der Termin ist nicht mehr vorhanden. Eine andere Arbeitsstation hat ihn gelöscht.");
  return *row;
}

/// Keeps the ids under which the online calendar and an import know the appointment, in the open transaction.
void recordDeletion(const Transaction& transaction, Session& session, const Row<Termin>& row) {
  QStringList events{eventIdOf(row), row[Termin::termin_id].trimmed()};
  // Either id may be blank and both may be the same: two equal ids leave one record, and two blank
  // ones leave none and take no lock.
  events.removeAll(QString());
  events.removeDuplicates();
  if (events.isEmpty()) return;
  // A deletion and an import are one at a time, so that the import sees either the row or its record.
  transaction.lock(topicOf<Termin>(), onlineEvents);
  for (const QString& event : events) {
    if (deletedHere(session, event)) continue;
    session.insert(
        Row<DeletedEvents>({DeletedEvents::event.to(event), DeletedEvents::termin_nr.to(row[Termin::termin_nr]),
                            DeletedEvents::deleted_on.to(today())}));
  }
}

}  // namespace

bool deletedHere(const Session& session, const QString& event) {
  return session.rows<DeletedEvents>(DeletedEvents::event == event).exists();
}

bool deleteAppointment(Session& session, const QString& number) {
  Transaction transaction{session};
  auto row = session.find<Termin>(Termin::termin_nr == number);
  if (!row) return false;
  // Has to run while the row is at hand, as both ids and the number are read from it.
  recordDeletion(transaction, session, *row);
  row->assign(changeStamp("D"));
  // Forced: only the change stamp, which never counts, before the row goes.
  session.update(*row, Force::Yes);
  session.remove(*row);
  owePush(session, *row, Change::Deleted);
  // The participants' table is not in every database, so it is asked for first. Its appointment
  // number is numeric, while the appointment's own is text, hence the conversion.
  if (session.database().hasTable("teiltermin")) {
    for (const Row<Teiltermin>& participant :
         session.rows<Teiltermin>(Teiltermin::termin_nr == number.toLongLong()).all())
      session.remove(participant);
  }
  transaction.commit();
  return true;
}

void removeOccurrence(Session& session, const QString& number, QDate day) {
  Transaction transaction{session};
  Row<Termin> row = appointment(session, number);
  if (row[Termin::freq].trimmed().isEmpty()) throw Refusal("Dieser Termin ist kein Serientermin.");
  const QString id = row[Termin::id].trimmed();
  // Passes a blank id and one that begins with "1"; any other id is refused before anything is
  // written.
  if (!id.isEmpty() && !id.startsWith('1')) {
    throw Refusal(
        "Dieser Serientermin steht im Online-Kalender. Einzelne Tage können nicht gelöscht werden, bitte die Serie "
        "dort ändern.");
  }
  // Taken before the lookup, so that two desks removing the same day one after the other leave one
  // row and not two.
  transaction.lock(topicOf<Loschtermine>(), number);
  if (!session.find<Loschtermine>(Loschtermine::termin_nr == number && Loschtermine::loschdat == day))
    session.insert(Row<Loschtermine>({Loschtermine::termin_nr.to(number), Loschtermine::loschdat.to(day)}));
  // An id that already begins with "1" needs no update of the appointment.
  if (id.isEmpty()) {
    row.set(Termin::id, QString("1"));
    session.update(row);
  }
  transaction.commit();
}

QString copyAppointment(Session& session, const QString& number, QDate day) {
  Transaction transaction{session};
  const Row<Termin> row = appointment(session, number);
  Row<Termin> copy;
  // These fields belong to the original alone: with its number or ids, the copy would pass for the
  // same appointment.
  copy.copyFrom(row, {Termin::termin_nr, Termin::id, Termin::termin_id, Termin::transstat, Termin::zugriffdat,
                      Termin::zugrifftim});
  const QDate from = row[Termin::begindat];
  const QDate to = row[Termin::enddat];
  copy.set(Termin::begindat, day);
  // Keeps the distance in days: an appointment from the 3rd to the 5th, copied to the 10th, ends
  // on the 12th. If either date is invalid, the copy ends on the day it begins.
  copy.set(Termin::enddat, from.isValid() && to.isValid() ? day.addDays(from.daysTo(to)) : day);
  const Row<Termin> stored = session.insert(copy);
  owePush(session, stored);
  if (session.database().hasTable("teiltermin")) {
    for (const Row<Teiltermin>& participant :
         session.rows<Teiltermin>(Teiltermin::termin_nr == number.toLongLong()).all()) {
      // Uses the number from the inserted row, as `copy` was filled without one. Of each
      // participant only `tt_em_kurz` is carried over.
      session.insert(Row<Teiltermin>({Teiltermin::termin_nr.to(stored[Termin::termin_nr].toLongLong()),
                                      Teiltermin::tt_em_kurz.to(participant[Teiltermin::tt_em_kurz])}));
    }
  }
  transaction.commit();
  return stored[Termin::termin_nr];
}

}  // namespace calendar
