#pragma once

#include "data/tables/insurers/kadress.h"

/// Where it exists, it takes the insurers that the shop adds.
struct KadressWest : Kadress {
  OPTIONAL_TABLE(KadressWest, "kadress_west");
};
REGISTER_TABLE(KadressWest);
