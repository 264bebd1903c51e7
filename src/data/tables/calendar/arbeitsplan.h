#pragma once

#include "data/table.h"

/// The staff's work and vacation plan, by day.
struct Arbeitsplan {
  OPTIONAL_TABLE(Arbeitsplan, "arbeitsplan");
  TEXT_FIELD(mitkurz, 10);  // the employee's short code
  DATE_FIELD(arbdat);
  TEXT_FIELD(arbbeginn, 5);  // hh:mm
  TEXT_FIELD(arbende, 5);
  TEXT_FIELD(arbart, 40);  // "URLAUB" for vacation
  INT_FIELD(infil, 3);
  TEXT_FIELD(incfil, 40);

  ORDER(by_arbdat, arbdat, mitkurz);
};
REGISTER_TABLE(Arbeitsplan);
