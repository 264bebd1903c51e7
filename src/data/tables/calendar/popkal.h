#pragma once

#include "data/table.h"

/// The planner's kinds, statuses and places with their colours: three lists side by side, each read by its own
/// columns.
struct Popkal {
  TABLE(Popkal, "popkal");
  TEXT_FIELD(t_art, 80);  // kind, as in `termin.tart`
  TEXT_FIELD(tgrpartnum, 10);
  INT_FIELD(artcolor, 9);  // red + 256 * green + 65536 * blue; 0 for none
  TEXT_FIELD(colorrgb, 20);  // the same for the day view, "RGB(r,g,b)"
  TEXT_FIELD(t_status, 80);  // status, as in `termin.tstatus`; only with a colour
  TEXT_FIELD(statcolor, 20);
  TEXT_FIELD(t_ort, 80);  // place, as in `termin.tort`
  BOOL_FIELD(t_israum);  // a room with a column of its own
  TEXT_FIELD(colorraum, 20);
};
REGISTER_TABLE(Popkal);
