#pragma once

#include "data/tables/stock/factor_fields.h"

/// Price factors of watches.
struct Uhfaktor : LineFactor {
  TABLE(Uhfaktor, "uhfaktor");
};
REGISTER_TABLE(Uhfaktor);
