#pragma once

#include "data/table.h"

/// Further participants of appointments. Where the table exists, the extended planner is used.
struct Teiltermin {
  OPTIONAL_TABLE(Teiltermin, "teiltermin");
  INT_FIELD(termin_nr, 10);
  TEXT_FIELD(tt_em_kurz, 10);

  ORDER(by_termin_nr, termin_nr);
};
REGISTER_TABLE(Teiltermin);
