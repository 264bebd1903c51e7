#pragma once

#include "data/tables/stock/item_stock.h"

/// Jewellery.
struct Smlager : ItemStock {
  TABLE(Smlager, "smlager");
  KEY(art_nr, 40'000'001, 49'999'999);
};
REGISTER_TABLE(Smlager);
