#pragma once

#include "data/table.h"

/// Commission rates.
struct Woprov {
  TABLE(Woprov, "woprov");
  TEXT_FIELD(prokenn, 5);  // code of the kind of work
  DECIMAL_FIELD(provision, 8, 2);  // points for creating an order
  DECIMAL_FIELD(provproz, 8, 2);  // points for each 100 of the amount

  ORDER(by_prokenn, prokenn);
};
REGISTER_TABLE(Woprov);
