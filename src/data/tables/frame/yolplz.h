#pragma once

#include "data/table.h"

/// Post codes and their towns.
struct Yolplz {
  TABLE(Yolplz, "yolplz");
  TEXT_FIELD(pstlz, 10);  // post code
  TEXT_FIELD(ort, 40);  // town

  ORDER(by_pstlz, pstlz);
  ORDER(by_ort, ort);
  COMPUTED_ORDER(by_number, numberKey);

  /// Orders the post codes as numbers within their country, whose codes have one length: the four digits of Austria
  /// before the five of Germany. A code with other characters comes last.
  static QString numberKey(const Record& place);
};
REGISTER_TABLE(Yolplz);
