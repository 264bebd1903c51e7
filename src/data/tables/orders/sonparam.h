#pragma once

#include "data/table.h"

/// An order's job in the measuring system.
struct Sonparam {
  TABLE(Sonparam, "sonparam");
  INT_FIELD(lf_nr, 10);
  TEXT_FIELD(umsjob, 40);  // job number

  ORDER(by_lf_nr, lf_nr);
};
REGISTER_TABLE(Sonparam);
