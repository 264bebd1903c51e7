#pragma once

#include "data/table.h"

/// The catalogue of report layouts, found by their three codes.
struct Repolist {
  TABLE(Repolist, "repolist");
  INT_FIELD(rep_id, 8);
  TEXT_FIELD(ctype, 10);  // report group
  TEXT_FIELD(basisprint, 10);  // order kind, or a desk's own code
  TEXT_FIELD(printtype, 10);  // variant
  TEXT_FIELD(country, 3);  // country code or "ALL"
  INT_FIELD(optvalue, 4);  // the branch of a branch's own layout, or an output option
  TEXT_FIELD(cdosname, 200);  // layout file, relative to the program folder
  TEXT_FIELD(cfullname, 100);  // name in report lists
  TEXT_FIELD(cbitmap, 200);  // preview picture

  // Where audiograms stand on the report: grid width, right and left tone audiogram, speech audiogram.
  INT_FIELD(raster, 6);
  INT_FIELD(a_r_left, 6);
  INT_FIELD(a_r_top, 6);
  INT_FIELD(a_l_left, 6);
  INT_FIELD(a_l_top, 6);
  INT_FIELD(sp_left, 6);
  INT_FIELD(sp_top, 6);

  ORDER(by_rep_id, rep_id);
  ORDER(by_ctype, ctype, basisprint, printtype);
};
REGISTER_TABLE(Repolist);
