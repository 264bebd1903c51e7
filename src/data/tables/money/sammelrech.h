#pragma once

#include "data/table.h"

/// The positions of collective invoices, one for each person served.
struct Sammelrech {
  TABLE(Sammelrech, "sammelrech");
  INT_FIELD(samkd_nr, 10);
  INT_FIELD(samkontoid, 10);
  INT_FIELD(lf_nr, 10);  // the order that it was taken from, if any
  TEXT_FIELD(empname, 100);  // the person
  TEXT_FIELD(persnr, 30);  // staff number at the firm
  TEXT_FIELD(bestnr, 30);  // the firm's order number
  TEXT_FIELD(prodnum_r, 30);  // product numbers
  TEXT_FIELD(prodnum_l, 30);
  DECIMAL_FIELD(setpreis, 12, 2);

  ORDER(by_samkd_nr, samkd_nr, samkontoid);
  ORDER(by_lf_nr, lf_nr);
};
REGISTER_TABLE(Sammelrech);
