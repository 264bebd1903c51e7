/*
 * Stores opening periods for a branch and settles what a time field keeps when a period would end
 * before it begins. One row is written for each pairing of weekday and period, so three days with
 * two periods make six rows.
 */
#include "calendar/desk/rules/opening_hours.h"

#include "calendar/appointments/rules/appointment_times.h"
#include "data/assignments.h"
#include "data/tables/calendar/timeopen.h"

namespace calendar {

int addOpeningPeriods(Session& session, int branch, const QList<int>& weekdays,
                      const std::vector<OpeningPeriod>& periods) {
  if (branch <= 0) throw Refusal("Bitte zuerst eine Filiale wählen.");
  // One commit follows the last insert, so the periods are stored together.
  Transaction transaction{session};
  int added = 0;
  for (int day : weekdays) {
    for (const OpeningPeriod& period : periods) {
      Row<Timeopen> opening({Timeopen::filiale.to(branch), Timeopen::o_day.to(day),
                             Timeopen::o_begintim.to(period.from), Timeopen::o_endtim.to(period.to)});
      opening.assign(changeStamp());
      session.insert(opening);
      ++added;
    }
  }
  transaction.commit();
  return added;
}

QString keptTime(const OpeningPeriod& period, PeriodEdge left) {
  const QString& typed = left == PeriodEdge::Begin ? period.from : period.to;
  // A new period stands at "00:00" to "00:00", and its begin is typed first, before there is an end to be after.
  const bool bothTyped = !period.from.trimmed().isEmpty() && timeNumber(period.to) > 0;
  // The comparison is strict: "13:00" to "12:00" gives "00:00", while "12:00" to "12:00" stays.
  return bothTyped && timeNumber(period.to) < timeNumber(period.from) ? QString("00:00") : typed;
}

}  // namespace calendar
