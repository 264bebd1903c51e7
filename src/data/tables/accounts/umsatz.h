#pragma once

#include "data/tables/common/change_stamp.h"

/// The stock movements, each with a copy of the article's data.
struct Umsatz : ChangeStamp {
  TABLE(Umsatz, "umsatz");
  DATE_FIELD(datum);
  INT_FIELD(filiale, 3);
  BOOL_FIELD(abgang);  // goods left the stock
  BOOL_FIELD(zugang);  // goods came in
  INT_FIELD(stueck, 6);  // quantity
  TEXT_FIELD(vonwo, 20);  // where it was booked
  INT_FIELD(art_nr, 10);
  INT_FIELD(kat_nr, 10);
  INT_FIELD(barcode, 18);
  TEXT_FIELD(artikel, 100);
  TEXT_FIELD(bez, 100);
  TEXT_FIELD(kurznam, 10);
  TEXT_FIELD(gruppe, 60);
  TEXT_FIELD(handler, 60);  // supplier
  TEXT_FIELD(erzeuger, 60);  // maker
  TEXT_FIELD(einheit, 20);
  TEXT_FIELD(ger_nr, 30);  // device number
  TEXT_FIELD(lot, 40);
  DECIMAL_FIELD(ek_preis, 12, 2);
  DECIMAL_FIELD(netto_ek, 12, 2);
  DECIMAL_FIELD(aw_preis, 12, 2);
  DECIMAL_FIELD(bonus, 12, 2);
  DECIMAL_FIELD(vk_preis, 12, 2);

  ORDER(by_datum, datum);
  ORDER(by_art_nr, art_nr);
};
REGISTER_TABLE(Umsatz);
