#pragma once

#include "data/table.h"

/// A customer's prevention tests of one day. The numbers are the options chosen, 0 for none.
struct Screening {
  TABLE(Screening, "screening");
  INT_FIELD(kd_nr, 10);
  DATE_FIELD(datum);
  INT_FIELD(motimmer, 1);  // 1 always, 2 sometimes, 3 never
  INT_FIELD(motilire, 1);  // motility
  INT_FIELD(motilili, 1);
  INT_FIELD(dswinkel, 1);  // stereo threshold
  INT_FIELD(prisinnen, 1);  // prism test: 1 normal, 2 abnormal
  MEMO_FIELD(prisintxt);
  BOOL_FIELD(zgunaufre);  // central visual field: normal
  BOOL_FIELD(zgunaufli);
  BOOL_FIELD(zgverwirre);  // distortions
  BOOL_FIELD(zgverwirli);
  BOOL_FIELD(zggesausre);  // losses
  BOOL_FIELD(zggesausli);
  MEMO_FIELD(bemerk);

  ORDER(by_kd_nr, kd_nr, datum);
  ONE_RECORD_PER(kd_nr, datum);
};
REGISTER_TABLE(Screening);
