#pragma once

#include "data/tables/contactlenses/special_options.h"

/// The special options of an order's lenses.
struct Soparacl : SpecialOptions {
  TABLE(Soparacl, "soparacl");
  INT_FIELD(lf_nr, 10);

  ORDER(by_lf_nr, lf_nr, seite);
  ONE_RECORD_PER(lf_nr, seite);
};
REGISTER_TABLE(Soparacl);
