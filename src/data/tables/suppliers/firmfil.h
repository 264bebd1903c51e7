#pragma once

#include "data/table.h"

/// A branch's customer number at a supplier.
struct Firmfil {
  TABLE(Firmfil, "firmfil");
  INT_FIELD(filiale, 3);
  TEXT_FIELD(kurzname, 15);
  TEXT_FIELD(kundnr, 60);

  ORDER(by_kurzname, kurzname, filiale);
};
REGISTER_TABLE(Firmfil);
