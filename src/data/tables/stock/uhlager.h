#pragma once

#include "data/tables/stock/item_stock.h"

/// Watches.
struct Uhlager : ItemStock {
  TABLE(Uhlager, "uhlager");
  KEY(art_nr, 50'000'001, 59'999'999);
};
REGISTER_TABLE(Uhlager);
