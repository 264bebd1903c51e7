#pragma once

#include "data/tables/stock/catalogue_fields.h"
#include "data/tables/stock/goods_fields.h"

/// The catalogue of care products.
struct Pfartik : CatalogueFields, GoodsFields {
  TABLE(Pfartik, "pfartik");
  INT_FIELD(inabo, 3);  // pieces that an order takes

  KEY(art_nr, 80'000'001, 89'999'999);
};
REGISTER_TABLE(Pfartik);
