#pragma once

#include "data/tables/common/change_stamp.h"

/// What every record of an order begins with.
struct OrderKey : ChangeStamp {
  FIELDS(OrderKey);
  INT_FIELD(lf_nr, 10);  // order number
  INT_FIELD(kd_nr, 10);  // customer number
  INT_FIELD(filiale, 3);  // branch that took the order
  TEXT_FIELD(name, 101);  // customer's surname and first name

  ORDER(by_lf_nr, lf_nr);
  ORDER(by_kd_nr, kd_nr);
};
