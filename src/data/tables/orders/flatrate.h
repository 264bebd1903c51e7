#pragma once

#include "data/table.h"

/// The orders that are sold at a flat rate.
struct Flatrate {
  TABLE(Flatrate, "flatrate");
  INT_FIELD(kd_nr, 10);
  INT_FIELD(lf_nr, 10);

  ORDER(by_kd_nr, kd_nr);
};
REGISTER_TABLE(Flatrate);
