#include "calendar/desk/rules/opening_hours.h"

#include "calendar/appointments/rules/appointment_times.h"
#include "data/assignments.h"
#include "data/tables/calendar/timeopen.h"

namespace calendar {

int addOpeningPeriods(Session& session, int branch, const QList<int>& weekdays,
                      const std::vector<OpeningPeriod>& periods) {
  if (branch <= 0) throw Refusal("Bitte zuerst eine Filiale wählen.");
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

QString keptEnd(const QString& begin, const QString& end) {
  if (begin.trimmed().isEmpty()) return end;
  return timeNumber(end) < timeNumber(begin) ? QString("00:00") : end;
}

}  // namespace calendar
