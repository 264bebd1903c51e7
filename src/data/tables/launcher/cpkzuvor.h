#pragma once

#include "data/table.h"

/// The care products that customers bought earlier, gathered from the receipts.
struct Cpkzuvor {
  TABLE(Cpkzuvor, "cpkzuvor");
  INT_FIELD(kd_nr, 10);
  TEXT_FIELD(name, 100);
  TEXT_FIELD(vorname, 100);
  TEXT_FIELD(plz, 10);
  INT_FIELD(art_nr, 10);
  TEXT_FIELD(kurznam, 10);  // the goods group's short name
  TEXT_FIELD(gruppe, 40);
  TEXT_FIELD(artikel, 160);
  TEXT_FIELD(bez, 80);
  TEXT_FIELD(ml, 10);  // content
  INT_FIELD(stk, 6);
  DECIMAL_FIELD(preis, 12, 2);
  DATE_FIELD(abdatum);

  ORDER(by_kd_nr, kd_nr);
};
REGISTER_TABLE(Cpkzuvor);
