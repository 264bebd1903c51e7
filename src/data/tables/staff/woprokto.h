#pragma once

#include "data/table.h"

/// The commission sheet of an order. Each kind of work has a share, as its position in the list 0, 100, 10, 25, 50, 75,
/// 90 percent, and the amount that the share applies to.
struct Woprokto {
  TABLE(Woprokto, "woprokto");
  INT_FIELD(kd_nr, 10);
  INT_FIELD(lf_nr, 10);
  INT_FIELD(aufan, 1);  // creating the order
  INT_FIELD(bfsg1, 1);  // frames
  INT_FIELD(bfsg2, 1);
  DECIMAL_FIELD(fsg1sum, 12, 2);
  DECIMAL_FIELD(fsg2sum, 12, 2);
  INT_FIELD(bbrg1, 1);  // spectacle lenses
  INT_FIELD(bbrg2, 1);
  DECIMAL_FIELD(glas1sum, 12, 2);
  DECIMAL_FIELD(glas2sum, 12, 2);
  INT_FIELD(bwerk1, 1);  // workshop
  INT_FIELD(bwerk2, 1);
  INT_FIELD(hzu, 1);  // extra sales
  DECIMAL_FIELD(hzusum, 12, 2);
  INT_FIELD(ref, 1);  // refraction
  DECIMAL_FIELD(refsum, 12, 2);
  INT_FIELD(cl, 1);  // contact lenses
  DECIMAL_FIELD(clsum, 12, 2);
  INT_FIELD(hg, 1);  // hearing aids
  DECIMAL_FIELD(hgsum, 12, 2);
  INT_FIELD(oto, 1);  // ear moulds
  DECIMAL_FIELD(otosum, 12, 2);
  INT_FIELD(anp, 1);  // fitting
  DECIMAL_FIELD(anpsum, 12, 2);
  INT_FIELD(ton, 1);  // tone audiometry
  DECIMAL_FIELD(tonsum, 12, 2);
  INT_FIELD(hgsp, 1);  // speech audiometry
  DECIMAL_FIELD(sprsum, 12, 2);
  INT_FIELD(spmithg, 1);  // ... with the hearing aid
  DECIMAL_FIELD(spmsum, 12, 2);
  INT_FIELD(hgab, 1);  // closing
  DECIMAL_FIELD(hgasum, 12, 2);
  DECIMAL_FIELD(ges12, 10, 1);  // total points

  ORDER(by_lf_nr, lf_nr);
  ONE_RECORD_PER(kd_nr, lf_nr);
};
REGISTER_TABLE(Woprokto);
