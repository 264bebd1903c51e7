#pragma once

#include "data/table.h"

/// The bookings on the customers' credit.
struct Guthaben {
  TABLE(Guthaben, "guthaben");
  INT_FIELD(kd_nr, 10);
  DECIMAL_FIELD(gutplus, 12, 2);  // credited
  DECIMAL_FIELD(gutminus, 12, 2);  // used up
  DATE_FIELD(datum);
  INT_FIELD(filiale, 3);
  TEXT_FIELD(text, 100);

  DEFAULT(datum, today());

  ORDER(by_kd_nr, kd_nr);
};
REGISTER_TABLE(Guthaben);
