#pragma once

#include "data/table.h"

/// The last change of a row in a table that branches synchronise.
struct ChangeStamp {
  FIELDS(ChangeStamp);
  TEXT_FIELD(transstat, 1);  // "N" new, "A" changed, "D" deleted
  DATE_FIELD(zugriffdat);
  TEXT_FIELD(zugrifftim, 8);  // hh:mm:ss
};
