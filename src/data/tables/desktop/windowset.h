#pragma once

#include "data/table.h"

/// Where a window stood on a workstation.
struct Windowset {
  TABLE(Windowset, "windowset");
  TEXT_FIELD(windowname, 50);
  TEXT_FIELD(compname, 64);  // workstation
  BOOL_FIELD(maximized);
  INT_FIELD(l_top, 6);
  INT_FIELD(l_left, 6);
  INT_FIELD(l_width, 6);
  INT_FIELD(l_height, 6);

  ORDER(by_windowname, windowname, compname);
};
REGISTER_TABLE(Windowset);
