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
/// What a time field of a period keeps when it is left: an end before the begin becomes "00:00".
QString keptEnd(const QString& begin, const QString& end);

}  // namespace calendar
