#pragma once

#include "data/tables/stock/quantity_stock.h"

/// Care products.
struct Plager : QuantityStock {
  TABLE(Plager, "plager");
  KEY(art_nr, 70'000'001, 79'999'999);
};
REGISTER_TABLE(Plager);
