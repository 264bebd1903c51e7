#pragma once

#include "data/table.h"

/// What the presets window offers for editing: selection lists, kinds of text module and INI keys.
struct Feldvorgaben {
  TABLE(Feldvorgaben, "feldvorgaben");
  TEXT_FIELD(gruppe, 40);
  TEXT_FIELD(prescript, 80);  // display name; also the kind of a text module
  TEXT_FIELD(popdatfeld, 40);  // column or INI key
  TEXT_FIELD(zusammen, 20);  // rows with the same value share one grid
  TEXT_FIELD(poptabelle, 20);  // the table of the column
  BOOL_FIELD(showme);
  TEXT_FIELD(internfile, 40);  // the INI file of a key

  ORDER(by_gruppe, gruppe, prescript);
};
REGISTER_TABLE(Feldvorgaben);
