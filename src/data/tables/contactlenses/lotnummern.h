#pragma once

#include "data/table.h"

/// The batch numbers of delivered contact lenses, in the order of entry.
struct Lotnummern {
  TABLE(Lotnummern, "lotnummern");
  INT_FIELD(kd_nr, 10);
  INT_FIELD(lf_nr, 10);
  TEXT_FIELD(kundename, 101);
  TEXT_FIELD(clbez, 100);  // lens
  TEXT_FIELD(lot, 60);  // batch number
  TEXT_FIELD(seite, 2);  // "RE" or "LI"
  DATE_FIELD(eintragdat);
  DATE_FIELD(expire);  // use by

  ORDER(by_lf_nr, lf_nr);
  ORDER(by_kd_nr, kd_nr);
  ORDER(by_lot, lot);
};
REGISTER_TABLE(Lotnummern);
