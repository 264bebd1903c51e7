#pragma once

#include "data/tables/stock/factor_fields.h"

/// Price factors of frames.
struct Faktor : LineFactor {
  TABLE(Faktor, "faktor");
};
REGISTER_TABLE(Faktor);
