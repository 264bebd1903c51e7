#pragma once

#include "data/table.h"

/// How the sale price follows from the purchase price.
struct FactorFields {
  FIELDS(FactorFields);
  TEXT_FIELD(fakto, 10);  // a number with the shop's decimal separator, or "LISTE1" to "LISTE5"
  DECIMAL_FIELD(aufschlag, 9, 2);  // mark-up
  DECIMAL_FIELD(bonus, 6, 2);  // supplier's bonus in percent
  DECIMAL_FIELD(netto, 6, 2);
  DECIMAL_FIELD(outbonus, 6, 2);  // bonus and net value for outlets
  DECIMAL_FIELD(outnto, 6, 2);
};

/// The price factor of one line of a supplier.
struct LineFactor : FactorFields {
  FIELDS(LineFactor);
  TEXT_FIELD(fknam, 30);  // supplier's short name
  TEXT_FIELD(fkunf, 40);  // line
  TEXT_FIELD(kfakto, 10);  // second factor and mark-up, kept in the supplier window
  DECIMAL_FIELD(kaufsch, 9, 2);

  ORDER(by_fknam, fknam, fkunf);
};
