#pragma once

#include "data/tables/stock/factor_fields.h"

/// Price factors of merchandise, contact lenses and care products.
struct Artfaktor : FactorFields {
  TABLE(Artfaktor, "artfaktor");
  TEXT_FIELD(handler, 30);  // supplier's short name
  TEXT_FIELD(gruppe, 40);

  ORDER(by_handler, handler, gruppe);
};
REGISTER_TABLE(Artfaktor);
