#pragma once

#include "data/tables/common/change_stamp.h"

/// What a customer has been shown and told about the care and cleaning of his contact lenses.
struct Clreinigung : ChangeStamp {
  TABLE(Clreinigung, "clreinigung");
  INT_FIELD(recid, 10);
  INT_FIELD(kd_nr, 10);
  INT_FIELD(lf_nr, 10);  // the contact-lens order it was for; 0 for none
  DATE_FIELD(datum);
  MEMO_FIELD(text);
  TEXT_FIELD(zugriffnam, 100);  // who advised

  KEY(recid);

  ORDER(by_kd_nr, kd_nr, datum);
};
REGISTER_TABLE(Clreinigung);
