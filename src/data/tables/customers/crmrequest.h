#pragma once

#include "data/table.h"

/// The customers' vision profiles.
struct Crmrequest {
  TABLE(Crmrequest, "crmrequest");
  INT_FIELD(recid, 10);
  INT_FIELD(requestnr, 10);  // profile number
  INT_FIELD(kd_nr, 10);
  INT_FIELD(lf_nr, 10);
  DATE_FIELD(datum);

  KEY(recid);
  KEY(requestnr);

  ORDER(by_kd_nr, kd_nr);
  ORDER(by_requestnr, requestnr);
};
REGISTER_TABLE(Crmrequest);
