#pragma once

#include "data/table.h"

/// The symbols of one audiogram curve: a picture for each status, plain and masked. File names are relative to the
/// program folder.
struct Hgbitmap {
  TABLE(Hgbitmap, "hgbitmap");
  TEXT_FIELD(bmpkey, 20);  // "3_3_THR", "3_9_2_3_SDL"
  TEXT_FIELD(status1, 100);
  TEXT_FIELD(status3, 100);
  TEXT_FIELD(status4, 100);
  TEXT_FIELD(status1m, 100);
  TEXT_FIELD(status3m, 100);
  TEXT_FIELD(status4m, 100);
  INT_FIELD(audsession, 2);  // 1 tone, 8 speech

  ORDER(by_bmpkey, bmpkey);
};
REGISTER_TABLE(Hgbitmap);
