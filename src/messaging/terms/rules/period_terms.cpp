#include "messaging/terms/rules/period_terms.h"

#include "core/period_terms.h"

namespace messaging {

bool isPeriodDue(const QString& term, QDate day, bool upToDay) {
  const QString key = periodKey(term);
  if (key.isEmpty()) return false;
  const QString dayKey = periodKeyOn(day, isWeekTerm(term));
  return key == dayKey || (upToDay && key < dayKey);
}

}  // namespace messaging
