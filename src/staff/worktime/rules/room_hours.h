#pragma once

#include "data/session.h"
#include "data/tables/calendar/raumzuteilung.h"

namespace staff {

/// The day's fields of a room's hours: "mon" to "sat" for Monday (1) to Saturday (6).
QString roomDayPrefix(int weekday);

/// The branch's opening period of the weekday that the block names: 1 the first of the day, 2 the second. Empty
/// texts when the branch has no such period.
std::pair<QString, QString> openingPeriod(const Session& session, qint64 branch, int weekday, int block);

/// Stores the rooms' hours, pending in the cursor: a room's one record, which another workstation may have stored
/// meanwhile, is joined (`joinStoredMeanwhile`).
void storeRoomHours(Session& session, const Cursor<Raumzuteilung>& hours);

}  // namespace staff
