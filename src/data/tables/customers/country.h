#pragma once

#include "data/table.h"

/// Countries with their ISO 3166 codes.
struct Countries {
  TABLE(Countries, "country");
  TEXT_FIELD(country, 50);
  TEXT_FIELD(isoa2, 2);
  TEXT_FIELD(isoa3, 3);
};
REGISTER_TABLE(Countries);
