#pragma once

#include "data/table.h"

/// What a hearing aid is called.
struct HearingAidName {
  FIELDS(HearingAidName);
  TEXT_FIELD(hg_art, 30);  // kind
  TEXT_FIELD(hg_lief, 30);  // supplier's short name
  TEXT_FIELD(hg_marke, 30);  // make
  TEXT_FIELD(hg_model, 30);
  TEXT_FIELD(hg_bez, 30);  // designation
  TEXT_FIELD(hg_batt, 30);  // battery

  ORDER(by_hg_art, hg_art);
  ORDER(by_hg_lief, hg_lief);
  ORDER(by_hg_marke, hg_marke, hg_model);
  ORDER(by_hg_model, hg_model);
  ORDER(by_hg_bez, hg_bez);
};

/// A type of hearing aid, in the catalogue and in the stock.
struct HearingAidArticle : HearingAidName {
  FIELDS(HearingAidArticle);
  TEXT_FIELD(hg_farbe, 30);
  DECIMAL_FIELD(hg_vk, 12, 2);  // sale price
  DECIMAL_FIELD(hg_ek, 12, 2);  // purchase price
  TEXT_FIELD(kkposnr, 25);  // insurers' position number
  TEXT_FIELD(pdffile, 100);  // data sheet in the folder Pdf/Unterlagen

  TEXT_FIELD(hvstarke, 30);  // degree of hearing loss served
  TEXT_FIELD(hvtyp, 30);  // type of hearing loss served
  TEXT_FIELD(komfst, 30);  // comfort level
  INT_FIELD(maxas, 4);  // maximum output
  INT_FIELD(maxvs, 4);  // maximum gain
  INT_FIELD(frqvon, 6);  // frequency range
  INT_FIELD(frqbis, 6);
  TEXT_FIELD(stromauf, 20);  // current consumption
  TEXT_FIELD(programmie, 30);  // programmability
  TEXT_FIELD(steller1, 30);  // controls
  TEXT_FIELD(steller2, 30);
  TEXT_FIELD(steller3, 30);
  TEXT_FIELD(steller4, 30);
  TEXT_FIELD(steller5, 30);
  TEXT_FIELD(steller6, 30);
  TEXT_FIELD(steller7, 30);
  TEXT_FIELD(steller8, 30);

  ORDER(by_kkposnr, kkposnr);
  ORDER(by_hg_vk, hg_vk);
};
