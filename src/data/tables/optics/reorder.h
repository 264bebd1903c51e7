#pragma once

#include "data/table.h"

/// The earlier order to which the lenses of a spectacle order refer.
struct Reorder {
  TABLE(Reorder, "reorder");
  INT_FIELD(lf_nr, 10);
  INT_FIELD(lf_nrzuvor, 10);  // the earlier order
  INT_FIELD(kd_nr, 10);
  TEXT_FIELD(name, 101);
  INT_FIELD(filiale, 3);
  DATE_FIELD(datum);
  TEXT_FIELD(seite, 1);  // "R", "L" or "B" for both

  ORDER(by_lf_nr, lf_nr);
  ONE_RECORD_PER(lf_nr);
};
REGISTER_TABLE(Reorder);
