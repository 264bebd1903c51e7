#pragma once

#include "data/tables/stock/label_queue.h"

/// Labels of jewellery and watches.
struct Etsulag : LabelQueue {
  TABLE(Etsulag, "etsulag");
  TEXT_FIELD(gruppe, 40);
  TEXT_FIELD(firm_nam, 30);  // supplier's short name
  TEXT_FIELD(su_marke, 40);
  TEXT_FIELD(su_model, 40);
  TEXT_FIELD(su_farbe, 40);
  TEXT_FIELD(su_grosse, 15);
  TEXT_FIELD(su_mat, 40);  // material
  DECIMAL_FIELD(su_vk_prei, 12, 2);  // sale price
  DECIMAL_FIELD(su_ek_prei, 12, 2);  // purchase price
  DATE_FIELD(ek_datum);
};
REGISTER_TABLE(Etsulag);
