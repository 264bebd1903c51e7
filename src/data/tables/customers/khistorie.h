#pragma once

#include "data/table.h"

/// The events in the customers' histories.
struct Khistorie {
  TABLE(Khistorie, "khistorie");
  INT_FIELD(kd_nr, 10);
  INT_FIELD(lf_nr, 10);  // 0: concerns no order
  TEXT_FIELD(hist_id, 6);  // event code of `khistext`
  TEXT_FIELD(user, 100);
  DATE_FIELD(datum);
  TEXT_FIELD(zeit, 8);
  TEXT_FIELD(zutext, 254);  // remark

  ORDER(by_kd_nr, kd_nr);
  ORDER(by_datum, datum);
};
REGISTER_TABLE(Khistorie);
