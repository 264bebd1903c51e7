#pragma once

#include "data/table.h"

/// The special parameters of lens orders, and the fields of `bestell` that take them.
struct Orderopt {
  TABLE(Orderopt, "orderopt");
  INT_FIELD(nr, 4);  // parameter type in the makers' catalogues
  TEXT_FIELD(bez, 60);  // label
  TEXT_FIELD(bestfeld, 20);  // field for both lenses
  TEXT_FIELD(bestrfeld, 20);  // ... for the right lens
  TEXT_FIELD(bestlfeld, 20);  // ... for the left lens
  TEXT_FIELD(izeis, 40);  // unit or hint
  TEXT_FIELD(visioffice, 40);  // name of the value in the centring system

  ORDER(by_nr, nr);
};
REGISTER_TABLE(Orderopt);
