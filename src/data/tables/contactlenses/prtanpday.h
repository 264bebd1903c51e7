#pragma once

#include "data/tables/contactlenses/protocol_lenses.h"

/// The sessions of a fitting, each with its trial lenses.
struct Prtanpday : ProtocolLenses {
  TABLE(Prtanpday, "prtanpday");
  TEXT_FIELD(anpday_nr, 10);
  TEXT_FIELD(anpas_nr, 10);
  DATE_FIELD(wann);
  TEXT_FIELD(zeit, 8);
  MEMO_FIELD(anpbem);  // internal remark, right
  MEMO_FIELD(lanpbem);
  MEMO_FIELD(anpxbem);  // remark for the supplier, right
  MEMO_FIELD(lanpxbem);
  TEXT_FIELD(charger, 60);  // batch
  TEXT_FIELD(chargel, 60);
  TEXT_FIELD(expr, 10);  // expiry
  TEXT_FIELD(expl, 10);
  INT_FIELD(barcode_r, 18);
  INT_FIELD(barcode_l, 18);
  TEXT_FIELD(visbin, 10);  // acuity of both eyes
  TEXT_FIELD(stereo, 40);
  TEXT_FIELD(einheit, 30);
  TEXT_FIELD(urefsph_r, 20);  // over-refraction
  TEXT_FIELD(urefsph_l, 20);
  TEXT_FIELD(urefcyl_r, 20);
  TEXT_FIELD(urefcyl_l, 20);
  TEXT_FIELD(urefax_r, 20);
  TEXT_FIELD(urefax_l, 20);
  TEXT_FIELD(urefvi_r, 20);
  TEXT_FIELD(urefvi_l, 20);
  BOOL_FIELD(defin_r);  // the definitive lens of the side
  BOOL_FIELD(defin_l);

  KEY(anpday_nr);

  ORDER(by_anpday_nr, anpday_nr);
  ORDER(by_anpas_nr, anpas_nr);
  ORDER(by_kd_nr, kd_nr);
  ORDER(by_lf_nr, lf_nr);
};
REGISTER_TABLE(Prtanpday);
