/*
 * Reads and changes stored appointments by their number. Both changing functions open a
 * transaction, load the row, set its fields, update it and commit last, so an early return leaves
 * without a commit.
 */
#include "calendar/planner/rules/changes.h"

#include "calendar/appointments/rules/online_push.h"

#include "core/clock.h"
#include "data/assignments.h"
#include "data/tables/calendar/termin.h"

namespace calendar {

bool moveAppointment(Session& session, const QString& number, QDate begin) {
  Transaction transaction{session};
  // Held, so that the length is the one that another desk may have given the appointment a moment ago.
  auto row = session.rows<Termin>(Termin::termin_nr == number).firstHeld();
  // An invalid target day is refused in the same way as a missing appointment.
  if (!row || !begin.isValid()) return false;
  const QDate from = (*row)[Termin::begindat];
  const QDate to = (*row)[Termin::enddat];
  row->set(Termin::begindat, begin);
  // Keeps the distance in days: 3 to 5 May moved to 10 May ends on 12 May. If either stored date
  // is invalid, the appointment becomes one day long.
  row->set(Termin::enddat, to.isValid() && from.isValid() ? begin.addDays(from.daysTo(to)) : begin);
  session.update(*row);
  // Recorded before the commit, so that the move and the owed push belong to one transaction.
  owePush(session, *row);
  transaction.commit();
  return true;
}

bool hasPendingReminder(const Session& session, const QString& number) {
  const auto row = session.find<Termin>(Termin::termin_nr == number);
  // A reminder dated today still counts as pending.
  return row && (*row)[Termin::llerinner] && (*row)[Termin::sendeart] > 0 && (*row)[Termin::senddate] >= today();
}

bool setStatus(Session& session, const QString& number, const QString& status, bool clearReminder, bool stamp) {
  Transaction transaction{session};
  auto row = session.find<Termin>(Termin::termin_nr == number);
  if (!row) return false;
  if (clearReminder) {
    row->set(Termin::llerinner, false);
    row->set(Termin::erinner, QString());
    row->set(Termin::senddate, QDate());
    row->set(Termin::sendeart, 0);
  }
  row->set(Termin::tstatus, status.trimmed().isEmpty() ? QString("0") : status.trimmed());
  if (stamp) row->assign(changeStamp(row->value(Termin::transstat).toText()));
  session.update(*row);
  transaction.commit();
  return true;
}

}  // namespace calendar
