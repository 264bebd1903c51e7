#pragma once

#include "data/tables/stock/goods_fields.h"
#include "data/tables/stock/label_queue.h"

/// Labels of merchandise, contact lenses and care products.
struct Etartikel : LabelQueue, GoodsFields {
  TABLE(Etartikel, "etartikel");
  DATE_FIELD(zu_dat);  // date of receipt
  DATE_FIELD(lfsdat);  // date of the delivery note
  INT_FIELD(etiketten, 3);  // how many labels; 0 prints one
};
REGISTER_TABLE(Etartikel);
