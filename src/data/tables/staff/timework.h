#pragma once

#include <QString>

#include "data/table.h"

/// The 48 half-hours of a day, each named by the time at which it ends: 0030 is 00:00 to 00:30, 2400 is 23:30 to 24:00.
// clang-format off
#define HALF_HOURS(X)                                                                                   \
  X(0030) X(0100) X(0130) X(0200) X(0230) X(0300) X(0330) X(0400) X(0430) X(0500) X(0530) X(0600)     \
  X(0630) X(0700) X(0730) X(0800) X(0830) X(0900) X(0930) X(1000) X(1030) X(1100) X(1130) X(1200)     \
  X(1230) X(1300) X(1330) X(1400) X(1430) X(1500) X(1530) X(1600) X(1630) X(1700) X(1730) X(1800)     \
  X(1830) X(1900) X(1930) X(2000) X(2030) X(2100) X(2130) X(2200) X(2230) X(2300) X(2330) X(2400)
// clang-format on

inline constexpr int halfHoursPerDay = 48;

/// The name of the flag of the half-hour `index` (1 to 48) with its letter: ('h', 17) is "h0830".
inline QString halfHourFlag(char letter, int index) {
  return QString("%1%2%3").arg(letter).arg(index / 2, 2, 10, QChar('0')).arg(index % 2 ? "30" : "00");
}

/// The day plans of the staff: one work record per employee and day (empty `hurlaub`) and one per absence kind, each
/// with a flag per half-hour.
struct Timework {
  TABLE(Timework, "timework");
  TEXT_FIELD(hkurz, 5);  // the employee's short code
  DATE_FIELD(hdatum);
  TEXT_FIELD(hurlaub, 10);  // the absence kind in capitals, empty for work
#define TIMEWORK_FLAG(hhmm) BOOL_FIELD(h##hhmm);
  HALF_HOURS(TIMEWORK_FLAG)
#undef TIMEWORK_FLAG
  TEXT_FIELD(hfeiertag, 20);  // a holiday's name
  BOOL_FIELD(azokay);

  ORDER(by_hdatum, hdatum, hkurz, hurlaub);
  ONE_RECORD_PER(hdatum, hkurz, hurlaub);
};
REGISTER_TABLE(Timework);
