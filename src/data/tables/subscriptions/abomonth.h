#pragma once

#include "data/table.h"

/// The months in which the lenses of a contact-lens order are due.
struct Abomonth {
  TABLE(Abomonth, "abomonth");
  INT_FIELD(kd_nr, 10);
  INT_FIELD(lf_nr, 10);
  BOOL_FIELD(t_jan);
  BOOL_FIELD(t_feb);
  BOOL_FIELD(t_mar);
  BOOL_FIELD(t_apr);
  BOOL_FIELD(t_mai);
  BOOL_FIELD(t_jun);
  BOOL_FIELD(t_jul);
  BOOL_FIELD(t_aug);
  BOOL_FIELD(t_sep);
  BOOL_FIELD(t_okt);
  BOOL_FIELD(t_nov);
  BOOL_FIELD(t_dez);

  ORDER(by_lf_nr, lf_nr);
};
REGISTER_TABLE(Abomonth);
