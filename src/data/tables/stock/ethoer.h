#pragma once

#include "data/tables/stock/hearing_aid_article.h"
#include "data/tables/stock/label_queue.h"

/// Labels of hearing aids.
struct Ethoer : LabelQueue, HearingAidName {
  TABLE(Ethoer, "ethoer");
  INT_FIELD(lg_nr, 10);  // stock number
  TEXT_FIELD(hg_nr, 30);  // serial number
  DECIMAL_FIELD(hg_vk, 12, 2);  // sale price
  DECIMAL_FIELD(hg_ek, 12, 2);  // purchase price
  DATE_FIELD(hg_ekdat);  // purchase date
};
REGISTER_TABLE(Ethoer);
