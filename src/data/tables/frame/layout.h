#pragma once

#include "data/table.h"

/// Colour numbers by record number: 7 the toolbar buttons, 14 the order pages.
struct Layout {
  TABLE(Layout, "layout");
  INT_FIELD(backcolor, 9);
  INT_FIELD(laycolor, 9);
};
REGISTER_TABLE(Layout);
