#pragma once

#include "data/table.h"

/// How many customers each insurer has, counted once.
struct Kkmeist {
  OPTIONAL_TABLE(Kkmeist, "kkmeist");
  TEXT_FIELD(kasse, 50);
  INT_FIELD(wieoft, 8);  // number of customers
  TEXT_FIELD(kassnum, 60);
};
REGISTER_TABLE(Kkmeist);
