#pragma once

#include "data/table.h"

/// The accounts that a branch books in place of the general ones in the per-branch booking export.
struct Zahlarttranslater {
  TABLE(Zahlarttranslater, "zahlarttranslater");
  INT_FIELD(filiale, 3);
  TEXT_FIELD(bonktnr, 10);  // account of a payment kind
  TEXT_FIELD(filbonktnr, 10);
  TEXT_FIELD(ktnr, 10);  // account of a cash-book entry
  TEXT_FIELD(filktnr, 10);

  ORDER(by_filiale, filiale);
};
REGISTER_TABLE(Zahlarttranslater);
