#pragma once

#include "data/tables/stock/item_stock.h"

/// Sunglasses.
struct Slager : ItemStock {
  TABLE(Slager, "slager");
  KEY(art_nr, 20'000'001, 29'999'999);
};
REGISTER_TABLE(Slager);
