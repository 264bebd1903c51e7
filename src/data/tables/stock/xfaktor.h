#pragma once

#include "data/tables/stock/factor_fields.h"

/// Price factors of further goods.
struct Xfaktor : LineFactor {
  TABLE(Xfaktor, "xfaktor");
};
REGISTER_TABLE(Xfaktor);
