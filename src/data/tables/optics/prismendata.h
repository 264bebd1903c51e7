#pragma once

#include "data/table.h"

/// The prisms of the two refractions of a contact-lens order.
struct Prismendata {
  TABLE(Prismendata, "prismendata");
  INT_FIELD(lf_nr, 10);
  INT_FIELD(brille, 1);  // 3 or 4
  INT_FIELD(kd_nr, 10);
  TEXT_FIELD(name, 101);
  INT_FIELD(prisdez, 1);  // 1 prism, 2 decentration, 3 cleared
  DECIMAL_FIELD(pri_hor_r, 7, 2);
  DECIMAL_FIELD(pri_hor_l, 7, 2);
  TEXT_FIELD(pri_hbas_r, 1);  // "1" in, "2" out
  TEXT_FIELD(pri_hbas_l, 1);
  DECIMAL_FIELD(pri_ver_r, 7, 2);
  DECIMAL_FIELD(pri_ver_l, 7, 2);
  TEXT_FIELD(pri_vbas_r, 1);  // "1" up, "2" down
  TEXT_FIELD(pri_vbas_l, 1);
  DECIMAL_FIELD(res_pri_r, 7, 2);  // resulting prism
  DECIMAL_FIELD(res_pri_l, 7, 2);
  INT_FIELD(res_bas_r, 4);
  INT_FIELD(res_bas_l, 4);

  ORDER(by_lf_nr, lf_nr, brille);
  ONE_RECORD_PER(lf_nr, brille);
};
REGISTER_TABLE(Prismendata);
