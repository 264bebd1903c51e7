#pragma once

#include "data/table.h"

/// The quick articles of goods groups.
struct Grpartik {
  TABLE(Grpartik, "grpartik");
  INT_FIELD(art_nr, 10);
  TEXT_FIELD(artikel, 100);
  TEXT_FIELD(kurznam, 10);
  TEXT_FIELD(gruppe, 60);
  INT_FIELD(nummer, 10);  // goods group's number
  DECIMAL_FIELD(vk_preis, 12, 2);
  DECIMAL_FIELD(proznach, 7, 2);  // preset discount in percent
  INT_FIELD(inkonto, 2);  // above 0: has a button in the position window
  TEXT_FIELD(buttoncapt, 30);

  ORDER(by_art_nr, art_nr);
  ORDER(by_nummer, nummer);
};
REGISTER_TABLE(Grpartik);
