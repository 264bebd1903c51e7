#pragma once

#include "data/table.h"

/// The ranges in which the contact lenses of the catalogue are delivered.
struct Clarten {
  TABLE(Clarten, "clarten");
  INT_FIELD(kat_nr, 10);  // `clartik.kat_nr`
  INT_FIELD(liefber, 4);  // number of the range
  INT_FIELD(clart_id, 10);  // order of the rows
  TEXT_FIELD(art,
             10);  // parameter: "BC", "BC2", "sph", "cyl", "ACHSE", "dm", "exc", "add", "prisma", "material", "farbe"
  BOOL_FIELD(edittext);  // the row holds one value, `text`, instead of a series
  TEXT_FIELD(text, 60);
  TEXT_FIELD(vonwert, 10);  // start, end and step of the series
  TEXT_FIELD(biswert, 10);
  TEXT_FIELD(stufewert, 10);

  KEY(clart_id);
  ORDER(by_kat_nr, kat_nr, liefber, clart_id);
};
REGISTER_TABLE(Clarten);
