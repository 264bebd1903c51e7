#pragma once

#include "data/table.h"

/// A branch's access to a lens supplier's order service and catalogue.
struct LiefGl {
  TABLE(LiefGl, "lief_gl");
  INT_FIELD(liefernr, 10);
  INT_FIELD(filiale, 3);
  TEXT_FIELD(lieferant, 15);  // `firmen.kurzname`
  TEXT_FIELD(kdnum, 30);  // customer number
  TEXT_FIELD(kdnum2, 30);  // ... in the web portal
  TEXT_FIELD(liefpass, 200);  // sealed password
  TEXT_FIELD(liefpass2, 200);  // ... of the web portal
  TEXT_FIELD(supplierid, 30);  // the supplier's id and code in electronic orders
  TEXT_FIELD(supplier, 30);
  BOOL_FIELD(webopsys);  // orders go through the web portal
  BOOL_FIELD(b2b);  // orders go through the B2B exchange
  TEXT_FIELD(orderid, 10);  // running order number
  TEXT_FIELD(pfad, 200);  // folder of the lens catalogue
  TEXT_FIELD(kommtext, 4);  // "JA": the commission text is sent
  TEXT_FIELD(dfuorder, 4);  // "JA": ordered electronically
  TEXT_FIELD(bestart, 30);  // caption of the default order channel
  TEXT_FIELD(hstcode, 10);  // maker's code at the price-list service
  TEXT_FIELD(kurzbez, 20);

  KEY(liefernr);
  ORDER(by_lieferant, lieferant, filiale);
};
REGISTER_TABLE(LiefGl);
