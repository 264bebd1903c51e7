#pragma once

#include "data/table.h"

/// The customers who wait for an employee.
struct Wartezimmer {
  OPTIONAL_TABLE(Wartezimmer, "wartezimmer");
  TEXT_FIELD(employ, 10);  // the employee's short code
  TEXT_FIELD(wartename, 100);
  TEXT_FIELD(warttermin, 5);  // hh:mm
  INT_FIELD(kd_nr, 10);
  TEXT_FIELD(erledigt, 20);  // when it was done; empty while the customer waits
};
REGISTER_TABLE(Wartezimmer);
