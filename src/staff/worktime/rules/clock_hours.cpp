/*
 * Turns whole minutes into two decimal forms: −90 minutes become −1.30 in clock notation and −1.50
 * as decimal hours.
 */
#include "staff/worktime/rules/clock_hours.h"

namespace staff {

Decimal ClockHours::clockNotation() const {
  const qint64 sign = minutes_ < 0 ? -1 : 1;
  const qint64 size = minutes_ * sign;
  return Decimal(sign) * (Decimal(size / 60) + Decimal(size % 60) / Decimal(100));
}

Decimal ClockHours::decimalHours() const { return (Decimal(minutes_) / Decimal(60)).rounded(2); }

}  // namespace staff
