#pragma once

#include "data/table.h"

/// The shop's own prices for lenses with their extras.
struct Eigpreis {
  TABLE(Eigpreis, "eigpreis");
  TEXT_FIELD(art, 10);  // "GLASER"
  TEXT_FIELD(lieferant, 30);
  TEXT_FIELD(code1, 10);  // lens
  TEXT_FIELD(code2, 10);  // coating
  TEXT_FIELD(code3, 10);  // hard coat
  TEXT_FIELD(code4, 10);  // colour
  DECIMAL_FIELD(eigpreis, 12, 2);

  ORDER(by_lieferant, lieferant, code1);
};
REGISTER_TABLE(Eigpreis);
