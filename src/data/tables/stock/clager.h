/*
 * Like Artikel, but its article numbers start with 6, so the ranges never overlap.
 */
#pragma once

#include "data/tables/stock/quantity_stock.h"

/// Contact lenses.
struct Clager : QuantityStock {
  TABLE(Clager, "clager");
  KEY(art_nr, 60'000'001, 69'999'999);
};
REGISTER_TABLE(Clager);
