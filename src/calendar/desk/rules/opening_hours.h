#pragma once

#include <QStringList>

#include "data/session.h"

namespace calendar {

struct OpeningPeriod {
  QString from;  // "08:00"
  QString to;
};

/// Adds the periods to each of the weekdays (1 Monday to 7 Sunday) of a branch, as they come, in one transaction.
/// Answers how many were added.
int addOpeningPeriods(Session& session, int branch, const QList<int>& weekdays,
                      const std::vector<OpeningPeriod>& periods);
/// The two time fields of a period.
enum class PeriodEdge { Begin, End };
/// What the time field of a period keeps when it is left: when the period has a begin and an end (not "00:00") and
/// ends before it begins, the field that was left becomes "00:00" (a begin after the end as well as an end before the
/// begin).
QString keptTime(const OpeningPeriod& period, PeriodEdge left);

}  // namespace calendar
