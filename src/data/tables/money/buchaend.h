#pragma once

#include "data/table.h"

/// What was changed of a cash-book entry in place, by whom and when. Rows are never changed or deleted.
struct Buchaend {
  TABLE(Buchaend, "buchaend");
  INT_FIELD(filiale, 3);
  TEXT_FIELD(belegnr, 12);  // of the entry
  MEMO_FIELD(vorher);  // one line for each changed field: "Soll: 12.50"
  MEMO_FIELD(nachher);
  TEXT_FIELD(bearbeiter, 10);  // short code of who changed it
  DATETIME_FIELD(geaendert);

  ORDER(by_belegnr, belegnr);
};
REGISTER_TABLE(Buchaend);
