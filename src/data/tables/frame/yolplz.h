#pragma once

#include "data/table.h"

/// Post codes and their towns.
struct Yolplz {
  TABLE(Yolplz, "yolplz");
  TEXT_FIELD(pstlz, 10);  // post code
  TEXT_FIELD(ort, 40);  // town

  ORDER(by_pstlz, pstlz);
  ORDER(by_ort, ort);
};
REGISTER_TABLE(Yolplz);
