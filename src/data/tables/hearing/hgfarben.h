#pragma once

#include "data/table.h"

/// The colours in which a model of hearing aid is made; a shop that keeps them creates the table.
struct Hgfarben {
  OPTIONAL_TABLE(Hgfarben, "hgfarben");
  TEXT_FIELD(modell, 30);
  TEXT_FIELD(farbe, 30);

  ORDER(by_modell, modell, farbe);
};
REGISTER_TABLE(Hgfarben);
