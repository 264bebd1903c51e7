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
  // What the customer needs to see well: hours a day, and distances in centimetres.
  INT_FIELD(stdbild, 2);  // at a screen
  INT_FIELD(abstbild, 3);
  INT_FIELD(stdlesen, 2);  // reading and close work
  INT_FIELD(abstlesen, 3);
  INT_FIELD(stdauto, 2);  // driving
  INT_FIELD(stdfrei, 2);  // outdoors
  MEMO_FIELD(beruf);  // at work
  MEMO_FIELD(freizeit);  // sport and leisure
  MEMO_FIELD(empfehlung);  // the shop's advice

  KEY(recid);
  KEY(requestnr);

  ORDER(by_kd_nr, kd_nr);
  ORDER(by_requestnr, requestnr);
};
REGISTER_TABLE(Crmrequest);
