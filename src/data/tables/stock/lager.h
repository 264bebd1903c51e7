#pragma once

#include "data/tables/stock/item_stock.h"

/// Frames.
struct Lager : ItemStock {
  TABLE(Lager, "lager");
  KEY(art_nr, 10'000'001, 19'999'999);
};
REGISTER_TABLE(Lager);
