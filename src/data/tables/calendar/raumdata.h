#pragma once

#include "data/table.h"

/// The rooms of the room planner.
struct Raumdata {
  OPTIONAL_TABLE(Raumdata, "raumdata");
  TEXT_FIELD(raum, 40);
  TEXT_FIELD(raumfarbe, 20);  // "RGB(r,g,b)"
};
REGISTER_TABLE(Raumdata);
