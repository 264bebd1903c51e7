#pragma once

#include "data/tables/suppliers/order_line_fields.h"

/// Contact lenses ordered, one line for each side.
struct Cfax : ArticleOrderLine {
  TABLE(Cfax, "cfax");
  TEXT_FIELD(anpas_nr, 10);  // the fitting it was written from
  TEXT_FIELD(seite, 1);  // "R" or "L"
  INT_FIELD(stk, 5);
  TEXT_FIELD(einheit, 20);
  TEXT_FIELD(erz, 40);  // maker
  TEXT_FIELD(linsenart, 40);
  TEXT_FIELD(typ, 80);  // lens group
  TEXT_FIELD(bez, 80);
  TEXT_FIELD(bas1, 10);  // base curves
  TEXT_FIELD(bas2, 10);
  TEXT_FIELD(bas3, 10);
  TEXT_FIELD(bas4, 10);
  TEXT_FIELD(sta, 10);  // sphere
  TEXT_FIELD(cyl, 10);
  TEXT_FIELD(ax, 10);
  TEXT_FIELD(dur, 10);  // diameter
  TEXT_FIELD(exc, 10);  // eccentricities
  TEXT_FIELD(exc2, 10);
  TEXT_FIELD(exc3, 10);
  TEXT_FIELD(exc4, 10);
  TEXT_FIELD(add, 10);
  TEXT_FIELD(nth, 10);  // near zone
  TEXT_FIELD(prisma, 20);
  TEXT_FIELD(priba, 10);  // prism base
  TEXT_FIELD(mat, 40);
  TEXT_FIELD(farbe, 40);
  MEMO_FIELD(cfaxmem);  // text for the supplier
};
REGISTER_TABLE(Cfax);
