#pragma once

#include "data/table.h"

/// A frame as it was bought: in the stock, in the import list and on its label.
struct FrameArticle {
  FIELDS(FrameArticle);
  TEXT_FIELD(firm_nam, 30);  // supplier's short name
  TEXT_FIELD(unfirm_nam, 40);  // the supplier's line
  TEXT_FIELD(fa_modell, 40);
  TEXT_FIELD(fa_farbe, 40);
  TEXT_FIELD(fa_grosse, 15);  // size, "width/bridge-height"
  TEXT_FIELD(breite, 2);  // lens width in millimetres
  TEXT_FIELD(azg, 2);  // bridge width
  TEXT_FIELD(hohe, 2);  // lens height
  BOOL_FIELD(halbbrille);  // half-eye frame

  // Codes of the selection lists: article class, gender, material, edging kind, fashion line, age group.
  TEXT_FIELD(fa_art, 10);
  TEXT_FIELD(gend, 10);
  TEXT_FIELD(mate, 10);
  TEXT_FIELD(arte, 10);
  TEXT_FIELD(mode, 10);
  TEXT_FIELD(alte, 10);

  DECIMAL_FIELD(fa_ek_prei, 12, 2);  // purchase price
  DECIMAL_FIELD(bonus, 6, 2);  // supplier's bonus in percent
  DECIMAL_FIELD(nettoek, 12, 2);  // purchase price less the bonus
  DECIMAL_FIELD(fa_vk_prei, 12, 2);  // sale price
  DATE_FIELD(ek_datum);  // purchase date
  TEXT_FIELD(lfsnr, 30);  // number of the delivery note
  DATE_FIELD(lfsdat);  // its date

  ORDER(by_ek_datum, ek_datum);
  ORDER(by_lfsdat, lfsdat);
};
