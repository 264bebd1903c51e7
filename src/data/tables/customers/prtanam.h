#pragma once

#include "data/tables/common/protocol_head.h"

/// The head of an anamnesis.
struct Prtanam : ProtocolHead {
  TABLE(Prtanam, "prtanam");
  TEXT_FIELD(anam_nr, 10);
  DATE_FIELD(wann);
  TEXT_FIELD(zeit, 8);
  INT_FIELD(orderart, 1);  // 1 to 3 order kind, else general
  TEXT_FIELD(kategorie, 60);  // questionnaire

  KEY(anam_nr);

  ORDER(by_anam_nr, anam_nr);
  ORDER(by_kd_nr, kd_nr);
  ORDER(by_lf_nr, lf_nr);
};
REGISTER_TABLE(Prtanam);
