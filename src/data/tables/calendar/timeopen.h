#pragma once

#include "data/tables/common/change_stamp.h"

/// The periods in which a branch is open.
struct Timeopen : ChangeStamp {
  TABLE(Timeopen, "timeopen");
  INT_FIELD(filiale, 3);
  INT_FIELD(o_day, 1);  // 1 Monday to 7 Sunday
  TEXT_FIELD(o_begintim, 5);  // hh:mm
  TEXT_FIELD(o_endtim, 5);

  ORDER(by_filiale, filiale, o_day);
};
REGISTER_TABLE(Timeopen);
