#include "calendar/appointments/rules/appointment_records.h"

#include "calendar/appointments/rules/online_push.h"
#include "calendar/planner/rules/shown_rows.h"
#include "calendar/planner/rules/work_plan.h"
#include "data/assignments.h"
#include "data/tables/frame/employ.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/hgauftr.h"

namespace calendar {
namespace {

QStringList listOf(const Session& session, const FieldOf<QString>& list) {
  QStringList entries;
  for (const Row<Popdat>& row : session.rows<Popdat>(list.isFilled()).all()) entries << row.value(list).toText();
  return entries;
}

template <class Order>
void writeAppointmentDate(Session& session, qint64 lf_nr, QDate day) {
  auto order = session.find<Order>(Order::lf_nr == lf_nr);
  if (!order) return;
  order->set(Order::akbis1, day).assign(changeStamp());
  // Forced: only these fields are written, and they win over another workstation's change of them.
  session.update(*order, Force::Yes);
}

/// A stretch of time from a moment to a moment, both included, in minutes from the start of the calendar, so that
/// an appointment over midnight compares with its dates.
struct Stretch {
  qint64 from = 0;
  qint64 to = 0;
  bool meets(const Stretch& other) const { return from <= other.to && other.from <= to; }
};

qint64 momentOf(QDate day, int minutes) { return day.toJulianDay() * 24 * 60 + minutes; }

/// From the begin on the first day to the end on the last. An end before the begin on the same day leaves the begin.
Stretch stretchOf(QDate firstDay, QDate lastDay, const Row<Termin>& row) {
  const int begin = minutesOf(row[Termin::begintim]).value_or(0);
  const int end = minutesOf(row[Termin::endtim]).value_or(begin);
  const qint64 from = momentOf(firstDay, begin);
  return {from, std::max(from, momentOf(lastDay, end))};
}

/// An occurrence of a series on its day; one whose end time lies before its begin ends on the next day.
Stretch occurrenceOn(QDate day, const Row<Termin>& row) {
  const int begin = minutesOf(row[Termin::begintim]).value_or(0);
  const int end = minutesOf(row[Termin::endtim]).value_or(begin);
  return stretchOf(day, end < begin ? day.addDays(1) : day, row);
}

/// The stretches in which a row takes place within the days of a period: a series by its occurrences.
std::vector<Stretch> stretchesOf(const Row<Termin>& row, const std::vector<QDate>& days) {
  if (row[Termin::freq].trimmed().isEmpty()) {
    const QDate begin = row[Termin::begindat];
    const QDate end = QDate(row[Termin::enddat]).isValid() ? QDate(row[Termin::enddat]) : begin;
    return {stretchOf(std::min(begin, end), std::max(begin, end), row)};
  }
  std::vector<Stretch> stretches;
  for (const QDate& day : days) stretches.push_back(occurrenceOn(day, row));
  return stretches;
}

/// The rows whose time meets the appointment's and whose field has its value, itself included. A series meets on the
/// days that the planner shows it on, also one without end that began earlier. Times are compared with their days,
/// so that an appointment over midnight meets those of both its days.
qint64 meeting(const Session& session, const Row<Termin>& row, const FieldOf<QString>& field) {
  const QDate from = row[Termin::begindat];
  const QDate to = std::max(from, QDate(row[Termin::enddat]));
  const Stretch own = stretchOf(from, to, row);
  // A series' occurrence of the day before may last past midnight into the first day.
  const QDate earlier = from.addDays(-1);
  const Condition days = Termin::begindat.between(from, to) || Termin::enddat.between(from, to) ||
                         (Termin::begindat <= from && Termin::enddat >= to);
  // Each read holds a bound that an index on the dates or on `freq` serves; the series apart, since as a side of the
  // "or" SQLite would read every appointment of all years.
  const Condition series = Termin::freq > QString() && Termin::freq.isFilled() && Termin::begindat <= to;
  const Condition same = field == row.value(field).toText();
  Rows<Termin> others = session.rows<Termin>(same && days).all();
  for (Row<Termin>& other : session.rows<Termin>(same && series && !days).all()) others.push_back(std::move(other));
  // The appointment itself counts, whether or not its own rule has an occurrence on its first day.
  const qint64 itself =
      qint64(std::erase_if(others, [&](const Row<Termin>& other) { return other.recno() == row.recno(); }));
  qint64 met = 0;
  for (const auto& [other, shown] : shownDays(session, std::move(others), {earlier, to})) {
    const std::vector<Stretch> stretches = stretchesOf(other, shown);
    met += std::any_of(stretches.begin(), stretches.end(), [&](const Stretch& stretch) { return own.meets(stretch); });
  }
  return itself + met;
}

/// The collision message for the rows that meet, the appointment itself among them.
QString collision(qint64 count, const QString& one, const QString& what) {
  if (count < 2) return {};
  if (count == 2) return one;
  return QString("ACHTUNG Terminkollision - %1 - mit %2 weiteren Terminen!").arg(what).arg(count - 1);
}

/// An absence of the employee, or a half hour of the appointment outside the planned working time.
QString workPlanWarning(const Session& session, const Row<Termin>& row) {
  const QString code = row[Termin::tkurz].trimmed();
  if (code.isEmpty()) return {};
  const Period days{row[Termin::begindat], std::max(QDate(row[Termin::begindat]), QDate(row[Termin::enddat]))};
  const std::optional<int> begin = minutesOf(row[Termin::begintim]);
  const std::optional<int> end = minutesOf(row[Termin::endtim]);
  bool outside = false;
  for (const Row<Timework>& plan :
       session.rows<Timework>(Timework::hdatum.within(days) && Timework::hkurz.is(code)).all()) {
    if (!plan[Timework::hurlaub].trimmed().isEmpty()) {
      return "ACHTUNG " + plan[Timework::hurlaub].trimmed() + " zum angegebenen Termin eingetragen!";
    }
    if (row[Termin::fullday] || !begin || !end) continue;
    // The part of the appointment on the plan's day: over midnight, from its begin on the first day and to its end on
    // the last.
    const QDate day = plan[Timework::hdatum];
    const int from = day == days.from ? *begin : 0;
    const int to = day == days.to ? *end : 24 * 60;
    for (int halfEnd = 30; halfEnd < 24 * 60; halfEnd += 30) {
      if (halfEnd <= from || halfEnd - 30 >= to) continue;
      if (!plan.value(*tableOf<Timework>()->find(halfHourFlag('h', halfEnd / 30))).toBool()) outside = true;
    }
  }
  return outside ? "Angegebener Termin fällt ausserhalb der Arbeitszeit des Mitarbeiters!" : QString();
}

}  // namespace

QStringList appointmentKinds(const Session& session, qint64 lf_nr) {
  QStringList kinds;
  switch (QString::number(lf_nr).size()) {
    case 5: kinds = listOf(session, Popdat::t_arth); break;
    case 6: kinds = listOf(session, Popdat::t_artb); break;
    case 7: kinds = listOf(session, Popdat::t_artc); break;
    default: break;
  }
  return kinds + listOf(session, Popdat::t_art);
}

QStringList dashAndList(const Session& session, const FieldOf<QString>& list) {
  return QStringList{"-"} + listOf(session, list);
}

QString fullName(const Row<Employ>& employee) {
  QStringList parts{employee[Employ::em_name].trimmed(), employee[Employ::em_vorname].trimmed(),
                    employee[Employ::em_titel].trimmed()};
  parts.removeAll(QString());
  return parts.join(' ');
}

std::vector<CalendarEmployee> calendarEmployees(const Session& session, int branch) {
  std::vector<CalendarEmployee> employees;
  for (const Row<Employ>& employee : session.rows<Employ>(Employ::inkalend == true).orderBy({Employ::sortnum}).all()) {
    // An empty branch list is one of all branches.
    const QStringList branches = employee[Employ::em_cfil].split(';', Qt::SkipEmptyParts);
    if (!branches.isEmpty() && !branches.contains(QString::number(branch))) continue;
    employees.push_back({employee[Employ::em_kurz].trimmed(), fullName(employee), employee[Employ::em_color]});
  }
  return employees;
}

void storeAppointment(Session& session, const Cursor<Termin>& termin, OrderKind order) {
  if (termin[Termin::endtim].trimmed().isEmpty()) termin.set(Termin::endtim, endAfter(termin[Termin::begintim], 30));
  Transaction transaction{session};
  const qint64 lf_nr = termin[Termin::lf_nr];
  const QDate day = termin[Termin::begindat];
  switch (order) {
    case OrderKind::Spectacles: writeAppointmentDate<Auftrag>(session, lf_nr, day); break;
    case OrderKind::ContactLenses: writeAppointmentDate<Cauftrag>(session, lf_nr, day); break;
    case OrderKind::HearingAids: writeAppointmentDate<Hgauftr>(session, lf_nr, day); break;
    case OrderKind::None: break;
  }
  termin.newtableupdate();
  owePush(session, termin.row());
  transaction.commit();
}

QStringList appointmentWarnings(const Session& session, const Row<Termin>& row) {
  QStringList warnings{workPlanWarning(session, row)};
  if (!row[Termin::tkurz].trimmed().isEmpty())
    warnings << collision(meeting(session, row, Termin::tkurz),
                          "ACHTUNG Terminkollision -Mitarbeiter - mit einem weiteren Termin!", "Mitarbeiter");
  const QString place = row[Termin::tort].trimmed();
  // "-" is the editor's "no place", which every new appointment has.
  if (!place.isEmpty() && place != "-") {
    warnings << collision(meeting(session, row, Termin::tort),
                          "ACHTUNG Terminkollision - Raum - mit einem weiteren Termin!", "Raum");
  }
  warnings.removeAll(QString());
  return warnings;
}

}  // namespace calendar
