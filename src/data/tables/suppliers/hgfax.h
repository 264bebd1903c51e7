#pragma once

#include "data/tables/suppliers/order_line_fields.h"

/// Hearing aids ordered, both ears in one line.
struct Hgfax : ArticleOrderLine {
  TABLE(Hgfax, "hgfax");
  BOOL_FIELD(hg_re);  // the right, the left device is ordered
  BOOL_FIELD(hg_li);
  TEXT_FIELD(txtbez_r, 160);  // description in one line
  TEXT_FIELD(txtbez_l, 160);
  TEXT_FIELD(hg_art_r, 30);
  TEXT_FIELD(hg_art_l, 30);
  TEXT_FIELD(hg_marke_r, 30);
  TEXT_FIELD(hg_marke_l, 30);
  TEXT_FIELD(hg_model_r, 30);
  TEXT_FIELD(hg_model_l, 30);
  TEXT_FIELD(hg_bez_r, 30);
  TEXT_FIELD(hg_bez_l, 30);
  TEXT_FIELD(hg_batt_r, 30);
  TEXT_FIELD(hg_batt_l, 30);
  TEXT_FIELD(hg_posnr_r, 25);  // insurers' position number
  TEXT_FIELD(hg_posnr_l, 25);
  DECIMAL_FIELD(hg_preis_r, 12, 2);
  DECIMAL_FIELD(hg_preis_l, 12, 2);
};
REGISTER_TABLE(Hgfax);
