#pragma once

#include "data/tables/common/change_stamp.h"

/// Whom and which order the record of an examination, a fitting or a repurchase concerns.
struct ProtocolHead : ChangeStamp {
  FIELDS(ProtocolHead);
  INT_FIELD(kd_nr, 10);
  INT_FIELD(lf_nr, 10);  // 0: no order
  INT_FIELD(filiale, 3);
  TEXT_FIELD(name, 150);  // customer
  DATE_FIELD(gebdat);
  DATE_FIELD(auftrdate);  // date of the order
  TEXT_FIELD(zugriffnam, 100);  // employee
};
