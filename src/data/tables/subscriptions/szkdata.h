#pragma once

#include "data/table.h"

/// The orders registered for the SZK transmission, with a copy of the customer's address.
struct Szkdata {
  TABLE(Szkdata, "szkdata");
  INT_FIELD(kd_nr, 10);
  INT_FIELD(lf_nr, 10);
  TEXT_FIELD(szkanrede, 30);
  TEXT_FIELD(szktitel, 40);
  TEXT_FIELD(szkname, 50);
  TEXT_FIELD(szkvorname, 50);
  TEXT_FIELD(szkstrasse, 50);
  TEXT_FIELD(szkplz, 10);
  TEXT_FIELD(szkort, 50);

  ORDER(by_kd_nr, kd_nr);
  ORDER(by_lf_nr, lf_nr);
};
REGISTER_TABLE(Szkdata);
