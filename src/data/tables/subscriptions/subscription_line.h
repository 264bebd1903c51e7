#pragma once

#include "data/tables/common/change_stamp.h"

/// What the deliveries and the debits of a package have in common.
struct SubscriptionLine : ChangeStamp {
  FIELDS(SubscriptionLine);
  INT_FIELD(recid, 10);
  INT_FIELD(abo_nr, 10);
  INT_FIELD(kd_nr, 10);
  TEXT_FIELD(name, 101);
  TEXT_FIELD(telefon, 35);
  INT_FIELD(filiale, 3);
  INT_FIELD(raster, 1);  // row shading

  KEY(recid);

  ORDER(by_abo_nr, abo_nr);
  ORDER(by_kd_nr, kd_nr);
};
