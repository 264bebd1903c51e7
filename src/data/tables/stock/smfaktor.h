#pragma once

#include "data/tables/stock/factor_fields.h"

/// Price factors of jewellery.
struct Smfaktor : LineFactor {
  TABLE(Smfaktor, "smfaktor");
};
REGISTER_TABLE(Smfaktor);
