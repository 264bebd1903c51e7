#pragma once

#include "data/row.h"
#include "data/tables/contactlenses/prtanpday.h"

namespace contactlenses {

/// A line of the session sheet "CL-Anpassliste".
struct Curanpassliste {
  FIELDS(Curanpassliste);
  TEXT_FIELD(anpday_nr, 10);
  TEXT_FIELD(seite, 6);
  TEXT_FIELD(datum, 20);
  TEXT_FIELD(art, 30);
  TEXT_FIELD(einheit, 30);
  TEXT_FIELD(linse, 150);
  TEXT_FIELD(dpt, 100);
};

/// Each lens and its over-refraction, then an empty line.
Rows<Curanpassliste> sessionSheetRows(const Row<Prtanpday>& session);

}  // namespace contactlenses
