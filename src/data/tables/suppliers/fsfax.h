#pragma once

#include "data/tables/suppliers/order_line_fields.h"

/// Frames ordered.
struct Fsfax : ArticleOrderLine {
  TABLE(Fsfax, "fsfax");
  INT_FIELD(fassung, 1);  // the frame of pair 1 or 2
  TEXT_FIELD(unfirm_nam, 40);  // the supplier's line
  TEXT_FIELD(fa_modell, 40);
  TEXT_FIELD(fa_farbe, 40);
  TEXT_FIELD(fa_grosse, 15);
};
REGISTER_TABLE(Fsfax);
