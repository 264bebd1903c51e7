#pragma once

#include "data/table.h"

/// The entries of the room planner.
struct Raumtermine {
  OPTIONAL_TABLE(Raumtermine, "raumtermine");
  INT_FIELD(filiale, 3);
  TEXT_FIELD(raum, 40);
  TEXT_FIELD(employ, 10);  // the employee's short code
  DATE_FIELD(datum);
  TEXT_FIELD(timevon, 5);  // hh:mm
  TEXT_FIELD(timebis, 5);
  INT_FIELD(kd_nr, 10);
  TEXT_FIELD(kundename, 100);
  TEXT_FIELD(terminart, 80);

  ORDER(by_datum, datum, timevon);
};
REGISTER_TABLE(Raumtermine);
