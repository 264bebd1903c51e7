/*
 * Maps weekdays to field prefixes, finds a branch's opening period by its rank within the day, and
 * passes pending room hours on to be stored.
 */
#include "staff/worktime/rules/room_hours.h"

#include "data/one_record.h"
#include "data/tables/calendar/timeopen.h"

namespace staff {

QString roomDayPrefix(int weekday) {
  static const QStringList prefixes{"mon", "tue", "wed", "thu", "fri", "sat"};
  return weekday >= 1 && weekday <= prefixes.size() ? prefixes[weekday - 1] : QString();
}

std::pair<QString, QString> openingPeriod(const Session& session, qint64 branch, int weekday, int block) {
  const auto periods = session.rows<Timeopen>(Timeopen::filiale == branch && Timeopen::o_day == qint64(weekday))
                           .orderBy({Timeopen::o_begintim})
                           .all();
  // The periods are sorted by their beginning, so block 2 is the second earliest. A block below 1
  // or beyond the last period gives empty texts.
  if (block < 1 || block > int(periods.size())) return {};
  const auto& period = periods[block - 1];
  return {period[Timeopen::o_begintim], period[Timeopen::o_endtim]};
}

void storeRoomHours(Session& session, const Cursor<Raumzuteilung>& hours) { storeJoiningMeanwhile(session, hours); }

}  // namespace staff
