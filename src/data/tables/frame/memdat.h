#pragma once

#include "data/table.h"

/// Text modules. The first row also holds the shop's SMS credit.
struct Memdat {
  TABLE(Memdat, "memdat");
  TEXT_FIELD(memart, 80);  // kind
  TEXT_FIELD(membez, 80);  // short name
  MEMO_FIELD(memtext);
  INT_FIELD(sortnum, 5);  // position within the kind
  TEXT_FIELD(imw, 12);  // SMS units left, as digits
  TEXT_FIELD(imw2, 12);

  ORDER(by_memart, memart, sortnum);
};
REGISTER_TABLE(Memdat);
