#pragma once

#include "data/tables/stock/goods_fields.h"
#include "data/tables/stock/stock_fields.h"

/// A stock with one row for each article and branch.
struct QuantityStock : StockFields, GoodsFields, LensParameters {
  FIELDS(QuantityStock);
  INT_FIELD(bestand, 7);  // quantity in stock
  INT_FIELD(inventur, 7);  // quantity at the last stock count
  INT_FIELD(hdl_nr, 10);  // supplier's number
  DECIMAL_FIELD(netto_ek, 12, 2);  // purchase price less the bonus
  DECIMAL_FIELD(bonus, 6, 2);  // supplier's bonus in percent
  DECIMAL_FIELD(aw_preis, 12, 2);  // written-down value
  DECIMAL_FIELD(aw_proz, 6, 2);  // write-down in percent
  DATE_FIELD(zu_dat);  // last receipt
  DATE_FIELD(ab_dat);  // last issue
  TEXT_FIELD(liefsch, 30);  // number of the delivery note
  DATE_FIELD(lfsdat);  // its date
  TEXT_FIELD(lot, 30);  // lot number
  DATE_FIELD(expdate);  // expiry date
  TEXT_FIELD(ger_nr, 30);  // device number of a hearing-technology article
  TEXT_FIELD(statusvk, 10);  // "PROBE" while such an article is on trial
  TEXT_FIELD(feld01, 40);  // free fields
  TEXT_FIELD(feld02, 40);
  TEXT_FIELD(feld03, 40);

  ORDER(by_ger_nr, ger_nr);
  ORDER(by_kat_nr, kat_nr);
};
