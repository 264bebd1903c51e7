#pragma once

#include "data/tables/stock/factor_fields.h"

/// Price factors of sunglasses.
struct Sfaktor : LineFactor {
  TABLE(Sfaktor, "sfaktor");
};
REGISTER_TABLE(Sfaktor);
