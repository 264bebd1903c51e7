#pragma once

#include "data/table.h"

/// The printed lines of the documents in `rechnung`.
struct Rechpos {
  TABLE(Rechpos, "rechpos");
  TEXT_FIELD(rech_id, 10);
  INT_FIELD(kd_nr, 10);
  INT_FIELD(lf_nr, 10);
  INT_FIELD(filiale, 3);
  TEXT_FIELD(pos_nr, 25);  // position number, or the insurers' tariff position
  INT_FIELD(menge, 6);
  TEXT_FIELD(artikel, 200);
  TEXT_FIELD(kurznam, 10);  // the goods group's short name; "A-" marks a deposit
  TEXT_FIELD(gruppe, 40);
  TEXT_FIELD(rechtext, 80);  // the goods group's invoice text
  TEXT_FIELD(eigentext, 254);  // the shop's own text
  DECIMAL_FIELD(betrag, 12, 2);
  DECIMAL_FIELD(aufzahl, 12, 2);  // what the customer pays on top of the insurer's share
  DECIMAL_FIELD(preis, 12, 2);  // material price
  DECIMAL_FIELD(mwst, 5, 2);  // its VAT rate
  DECIMAL_FIELD(arbpreis, 12, 2);  // work price
  DECIMAL_FIELD(arbmwst, 5, 2);  // its VAT rate
  DECIMAL_FIELD(arb_loc, 12, 2);  // the tariff's values for work and material
  DECIMAL_FIELD(mat_loc, 12, 2);
  INT_FIELD(zwisum, 3);  // subtotal block

  ORDER(by_rech_id, rech_id);
  ORDER(by_kd_nr, kd_nr);
  ORDER(by_lf_nr, lf_nr);
};
REGISTER_TABLE(Rechpos);
