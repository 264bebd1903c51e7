#pragma once

#include "data/table.h"

/// A price label that waits to be printed, or is filed.
struct LabelQueue {
  FIELDS(LabelQueue);
  TEXT_FIELD(status, 1);  // "O" open, "S" filed
  BOOL_FIELD(markiert);  // marked for the next print, filing or deletion
  INT_FIELD(filiale, 3);
  INT_FIELD(art_nr, 10);
  INT_FIELD(barcode, 14);
  TEXT_FIELD(schiffer, 20);  // the purchase price in code

  DEFAULT(status, "O");
  ORDER(by_status, status, filiale);
  ORDER(by_art_nr, art_nr);
};
