#pragma once

#include "data/tables/contactlenses/protocol_lenses.h"

/// Control examinations of contact lenses.
struct Prtkontrl : ProtocolLenses {
  TABLE(Prtkontrl, "prtkontrl");
  TEXT_FIELD(cont_nr, 10);
  TEXT_FIELD(anpas_nr, 10);
  TEXT_FIELD(anpday_nr, 10);
  INT_FIELD(kauf_nr, 10);  // repurchase made with it
  DATE_FIELD(kontrodat);
  TEXT_FIELD(uhrzeit, 8);
  INT_FIELD(conach, 1);  // 1 fitting, 2 follow-up, 3 repurchase control
  TEXT_FIELD(kobem, 60);  // its kind as text

  // The drawing
  INT_FIELD(top_right, 5);  // eye centres in pixels
  INT_FIELD(top_left, 5);
  INT_FIELD(left_right, 5);
  INT_FIELD(left_left, 5);
  INT_FIELD(top_r_cl, 5);  // offset of the lens
  INT_FIELD(top_l_cl, 5);
  INT_FIELD(left_r_cl, 5);
  INT_FIELD(left_l_cl, 5);
  DECIMAL_FIELD(hornredm, 5, 2);  // corneal diameter
  DECIMAL_FIELD(hornlidm, 5, 2);
  DECIMAL_FIELD(puredm, 5, 2);  // pupil
  DECIMAL_FIELD(pulidm, 5, 2);
  DECIMAL_FIELD(clredm, 5, 2);  // lens
  DECIMAL_FIELD(cllidm, 5, 2);
  DECIMAL_FIELD(ridspalte, 5, 2);  // lid aperture, right
  DECIMAL_FIELD(lidspalte, 5, 2);
  INT_FIELD(checkr, 1);  // 1 no lens, 2 hard, 3 soft, 4 special
  INT_FIELD(checkl, 1);
  TEXT_FIELD(u_restab, 3);  // axis of the marker
  TEXT_FIELD(u_listab, 3);

  // Measurements
  TEXT_FIELD(tagtrag, 20);  // recommended wearing time
  TEXT_FIELD(amauge, 20);  // worn since
  TEXT_FIELD(visre, 50);
  TEXT_FIELD(visli, 50);
  TEXT_FIELD(visbi, 50);
  TEXT_FIELD(ut_resph, 20);  // over-refraction
  TEXT_FIELD(ut_recyl, 20);
  TEXT_FIELD(ut_reax, 20);
  TEXT_FIELD(ut_readd, 20);
  TEXT_FIELD(ut_lisph, 20);
  TEXT_FIELD(ut_licyl, 20);
  TEXT_FIELD(ut_liax, 20);
  TEXT_FIELD(ut_liadd, 20);
  TEXT_FIELD(ueref, 1);  // "1" give it, "2" do not

  // Ratings 1 to 5 and findings, right and then left
  INT_FIELD(b_remp, 1);  // sensation
  INT_FIELD(b_lemp, 1);
  MEMO_FIELD(empfrmem);
  MEMO_FIELD(empflmem);
  INT_FIELD(alokay, 1);  // outer eye
  INT_FIELD(allokay, 1);
  MEMO_FIELD(almem);
  MEMO_FIELD(almeml);
  INT_FIELD(cookay, 1);  // cornea
  INT_FIELD(colokay, 1);
  MEMO_FIELD(comem);
  MEMO_FIELD(comeml);
  INT_FIELD(biokay, 1);  // conjunctiva
  INT_FIELD(bilokay, 1);
  MEMO_FIELD(bimem);
  MEMO_FIELD(bimeml);
  INT_FIELD(fruokay, 1);  // seat of the lens
  INT_FIELD(fluokay, 1);
  MEMO_FIELD(frumem);
  MEMO_FIELD(flumem);
  MEMO_FIELD(begrund);  // reasoning
  MEMO_FIELD(kontrolle);  // free memo

  KEY(cont_nr);

  ORDER(by_cont_nr, cont_nr);
  ORDER(by_kd_nr, kd_nr);
  ORDER(by_lf_nr, lf_nr);
  ORDER(by_anpas_nr, anpas_nr);
  ORDER(by_anpday_nr, anpday_nr);
};
REGISTER_TABLE(Prtkontrl);
