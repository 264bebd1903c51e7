#pragma once

#include "data/tables/common/change_stamp.h"

/// Named week plans: seven rows of one name, one for each weekday, with a flag for each half hour as in `timework`.
struct Timeplan : ChangeStamp {
  TABLE(Timeplan, "timeplan");
  TEXT_FIELD(w_name, 40);
  INT_FIELD(w_day, 1);  // 1 Monday to 7 Sunday
  BOOL_FIELD(w0030);
  BOOL_FIELD(w0100);
  BOOL_FIELD(w0130);
  BOOL_FIELD(w0200);
  BOOL_FIELD(w0230);
  BOOL_FIELD(w0300);
  BOOL_FIELD(w0330);
  BOOL_FIELD(w0400);
  BOOL_FIELD(w0430);
  BOOL_FIELD(w0500);
  BOOL_FIELD(w0530);
  BOOL_FIELD(w0600);
  BOOL_FIELD(w0630);
  BOOL_FIELD(w0700);
  BOOL_FIELD(w0730);
  BOOL_FIELD(w0800);
  BOOL_FIELD(w0830);
  BOOL_FIELD(w0900);
  BOOL_FIELD(w0930);
  BOOL_FIELD(w1000);
  BOOL_FIELD(w1030);
  BOOL_FIELD(w1100);
  BOOL_FIELD(w1130);
  BOOL_FIELD(w1200);
  BOOL_FIELD(w1230);
  BOOL_FIELD(w1300);
  BOOL_FIELD(w1330);
  BOOL_FIELD(w1400);
  BOOL_FIELD(w1430);
  BOOL_FIELD(w1500);
  BOOL_FIELD(w1530);
  BOOL_FIELD(w1600);
  BOOL_FIELD(w1630);
  BOOL_FIELD(w1700);
  BOOL_FIELD(w1730);
  BOOL_FIELD(w1800);
  BOOL_FIELD(w1830);
  BOOL_FIELD(w1900);
  BOOL_FIELD(w1930);
  BOOL_FIELD(w2000);
  BOOL_FIELD(w2030);
  BOOL_FIELD(w2100);
  BOOL_FIELD(w2130);
  BOOL_FIELD(w2200);
  BOOL_FIELD(w2230);
  BOOL_FIELD(w2300);
  BOOL_FIELD(w2330);
  BOOL_FIELD(w2400);

  ORDER(by_w_name, w_name, w_day);
};
REGISTER_TABLE(Timeplan);
