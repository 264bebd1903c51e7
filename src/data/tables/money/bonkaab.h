#pragma once

#include "data/table.h"

/// How claims against insurers stood before a receipt changed them, kept for a correction.
struct Bonkaab {
  TABLE(Bonkaab, "bonkaab");
  TEXT_FIELD(bonnum, 25);
  INT_FIELD(ka_ab_id, 10);
  TEXT_FIELD(status, 3);
  TEXT_FIELD(monat, 20);
  INT_FIELD(jahr, 4);
  DATE_FIELD(abgabdat);
  TEXT_FIELD(neustatus, 3);  // what the receipt made of it

  ORDER(by_bonnum, bonnum);
};
REGISTER_TABLE(Bonkaab);
