#pragma once

#include "data/table.h"

/// The customers' entries in the CRM system.
struct Sammel {
  TABLE(Sammel, "sammel");
  INT_FIELD(kd_nr, 10);
  DATE_FIELD(datum);
  TEXT_FIELD(text, 254);

  ORDER(by_kd_nr, kd_nr);
};
REGISTER_TABLE(Sammel);
