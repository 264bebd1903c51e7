#pragma once

#include "data/table.h"

/// The register of stock counts: one row for each count of a stock in a branch, whose rows lie in the table that
/// `inventname` names.
struct Inventur {
  TABLE(Inventur, "inventur");
  TEXT_FIELD(inventname, 60);  // the count table
  INT_FIELD(filiale, 3);
  TEXT_FIELD(lagerart, 20);  // the stock table
  INT_FIELD(nlagerart, 2);  // the stock kind
  DATE_FIELD(begindat);
  DATE_FIELD(perdat);  // the day on which the stock is counted as it stood
  DATE_FIELD(enddat);  // empty while the count is open
  TEXT_FIELD(inventur, 60);  // "Inventur Fil03 2026 01 /lager"
  INT_FIELD(invstk, 9);  // counted pieces
  DECIMAL_FIELD(nettosum, 14, 2);  // their purchase value
  INT_FIELD(schwstk, 9);  // missing pieces
  DECIMAL_FIELD(schwsumme, 14, 2);

  ORDER(by_filiale, filiale, nlagerart);
};
REGISTER_TABLE(Inventur);

/// What a count table of a quantity stock adds to the stock's fields.
struct CountedQuantity {
  FIELDS(CountedQuantity);
  INT_FIELD(schwund, 7);  // on hand less counted; below 0 where more was counted
};
