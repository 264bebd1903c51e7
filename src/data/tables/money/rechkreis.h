#pragma once

#include "data/table.h"

/// The counters of the documents' number ranges, one for each branch and year.
struct Rechkreis {
  TABLE(Rechkreis, "rechkreis");
  TEXT_FIELD(numkreis, 20);
  INT_FIELD(filiale, 3);
  INT_FIELD(jahr, 4);
  INT_FIELD(nummer, 8);  // last used
};
REGISTER_TABLE(Rechkreis);
