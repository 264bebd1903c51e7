#pragma once

#include <QStringList>

#include "calendar/appointments/rules/appointment_times.h"
#include "data/session.h"
#include "data/tables/calendar/termin.h"
#include "data/tables/frame/employ.h"

namespace calendar {

/// The kinds offered for an appointment: with a linked order those of its kind first, then the general ones.
QStringList appointmentKinds(const Session& session, qint64 lf_nr);
/// "-" and the entries of a `popdat` list of groups, places or statuses.
QStringList dashAndList(const Session& session, const FieldOf<QString>& list);

/// Surname, first name and title, joined by blanks.
QString fullName(const Row<Employ>& employee);

struct CalendarEmployee {
  QString code;
  QString name;  // surname, first name and title
  qint64 colour = -1;
};
/// The calendar employees of a branch by `sortnum`: those whose branch list holds it.
std::vector<CalendarEmployee> calendarEmployees(const Session& session, int branch);

/// Stores an edited appointment: the linked order takes its first day as appointment date, with the change stamp
/// alone, and the row is written, and its push to the online calendar owed (`owePush`), in one transaction. An empty
/// end becomes the begin plus 30 minutes.
void storeAppointment(Session& session, const Cursor<Termin>& termin, OrderKind order);

/// What the editor tells after saving, in this order: an absence or the working time of the employee, then
/// collisions with the employee's and with the room's other appointments.
QStringList appointmentWarnings(const Session& session, const Row<Termin>& row);

}  // namespace calendar
