#pragma once

#include "data/table.h"

/// The lines of the customers' journals.
struct Memges {
  TABLE(Memges, "memges");
  INT_FIELD(kd_nr, 10);
  INT_FIELD(j_fil, 3);  // branch
  DATE_FIELD(j_datum);
  TEXT_FIELD(j_zeit, 8);
  INT_FIELD(modul, 2);  // order kind shown when it was written
  INT_FIELD(zeile, 6);  // line reference
  TEXT_FIELD(j_user, 80);  // author
  MEMO_FIELD(j_memo);

  ORDER(by_j_datum, j_datum);
  ORDER(by_kd_nr, kd_nr, j_datum);
};
REGISTER_TABLE(Memges);
