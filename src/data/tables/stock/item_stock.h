#pragma once

#include "data/tables/stock/frame_article.h"
#include "data/tables/stock/stock_fields.h"

/// A stock with one row for each piece. It is in stock while `vk_datum` and `retour` are empty; two branches may hold
/// the same article number.
struct ItemStock : StockFields, FrameArticle {
  FIELDS(ItemStock);
  TEXT_FIELD(cbarcode, 30);  // barcode as text
  DECIMAL_FIELD(fa_aw_prei, 12, 2);  // written-down value
  DECIMAL_FIELD(aw_proz, 6, 2);  // write-down in percent
  DATE_FIELD(vk_datum);  // sale date
  DATE_FIELD(retour);  // date of the return to the supplier
  DATE_FIELD(bezahlt);  // date of the payment to the supplier
  TEXT_FIELD(kom, 30);  // name of the consignment; empty for own goods
  TEXT_FIELD(komorstw, 3);  // "KOM" for consignment goods
  TEXT_FIELD(dummy, 64);  // in a stock count: the counting workstation

  ORDER(by_cbarcode, cbarcode);
  ORDER(by_firmfil, filiale, firm_nam, unfirm_nam, fa_modell, fa_farbe, fa_grosse);
  ORDER(by_firm_nam, firm_nam, unfirm_nam, fa_modell);
  ORDER(by_fa_modell, fa_modell);
  ORDER(by_vk_datum, vk_datum, filiale);
  // A branch's pieces in stock, by supplier: the desk lists them in that order and stops after a page.
  ORDER(by_on_hand, filiale, vk_datum, retour, firm_nam);
  // A branch's unsold pieces of one article number, as an order sells its frame: a branch holds many unsold pieces,
  // of one number only a few. It serves the key's seek by number too.
  ORDER(by_art_nr_unsold, art_nr, filiale, vk_datum);
  ORDER(by_lfsnr, lfsnr);
};
