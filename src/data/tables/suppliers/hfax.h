/*
 * Adds article number, quantity and two texts to the common article order line.
 */
#pragma once

#include "data/tables/suppliers/order_line_fields.h"

/// Merchandise ordered.
struct Hfax : ArticleOrderLine {
  TABLE(Hfax, "hfax");
  INT_FIELD(art_nr, 10);
  INT_FIELD(stk, 5);
  TEXT_FIELD(artikel, 80);
  TEXT_FIELD(bez, 80);
};
REGISTER_TABLE(Hfax);
