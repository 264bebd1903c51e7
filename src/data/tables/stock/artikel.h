/*
 * Adds a table to QuantityStock, with eight-digit article numbers starting with 3.
 */
#pragma once

#include "data/tables/stock/quantity_stock.h"

/// Merchandise.
struct Artikel : QuantityStock {
  TABLE(Artikel, "artikel");
  KEY(art_nr, 30'000'001, 39'999'999);
};
REGISTER_TABLE(Artikel);
