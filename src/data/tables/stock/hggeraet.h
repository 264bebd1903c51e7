#pragma once

#include "data/tables/stock/hearing_aid_article.h"
#include "data/tables/stock/stock_fields.h"

/// Hearing aids, one row for each device. Its `art_nr` is the catalogue number.
struct Hggeraet : StockFields, HearingAidArticle {
  TABLE(Hggeraet, "hggeraet");
  INT_FIELD(lg_nr, 10);  // stock number
  TEXT_FIELD(hg_nr, 30);  // serial number
  INT_FIELD(hgsite, 1);  // 1 right only, 2 left only, 0 or 3 either ear
  TEXT_FIELD(hg_retour, 30);  // status: "auf Lager", "zur Probe", "verkauft", "Retour" or the shop's own
  DATE_FIELD(hg_ekdat);  // purchase date
  DATE_FIELD(hg_vkdat);  // sale date
  DATE_FIELD(retour);  // date of the return to the supplier
  TEXT_FIELD(lfs_nr, 30);  // number of the delivery note
  TEXT_FIELD(herstrenr, 30);  // the maker's invoice number
  TEXT_FIELD(gsnr, 30);  // number of the credit note
  TEXT_FIELD(komorstw, 3);  // "KOM" for consignment goods
  INT_FIELD(kd_nr, 10);  // the customer who tries or has bought it
  INT_FIELD(lf_nr, 10);
  TEXT_FIELD(hg_name, 100);  // that customer's name
  TEXT_FIELD(frei01, 40);  // free fields
  TEXT_FIELD(frei02, 40);
  TEXT_FIELD(frei03, 40);
  BOOL_FIELD(inventur);  // counted in a stock count

  KEY(lg_nr, 90'000'001, 99'999'999);
  DEFAULT(hg_retour, "auf Lager");
  ORDER(by_lg_nr, lg_nr);
  ORDER(by_hg_nr, hg_nr);
  ORDER(by_lfs_nr, lfs_nr);
  ORDER(by_hg_name, hg_name);
  ORDER(by_hg_retour, hg_retour, filiale);
  ORDER(by_kd_nr, kd_nr);
  ORDER(by_lf_nr, lf_nr);
};
REGISTER_TABLE(Hggeraet);
