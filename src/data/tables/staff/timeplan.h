#pragma once

#include "data/table.h"
#include "data/tables/staff/timework.h"

/// Week templates of the work plan: seven records of one name, one per weekday (1 is Monday), with a flag per
/// half-hour.
struct Timeplan {
  TABLE(Timeplan, "timeplan");
  TEXT_FIELD(w_name, 40);
  INT_FIELD(w_day, 1);
#define TIMEPLAN_FLAG(hhmm) BOOL_FIELD(w##hhmm);
  HALF_HOURS(TIMEPLAN_FLAG)
#undef TIMEPLAN_FLAG

  ORDER(by_w_name, w_name, w_day);
};
REGISTER_TABLE(Timeplan);
