#pragma once

#include "data/tables/common/change_stamp.h"

/// The list of active orders: a fixed number of slots. A free slot is blank but for its number.
struct Aktiv : ChangeStamp {
  TABLE(Aktiv, "aktiv");
  INT_FIELD(aknummer, 6);  // slot number
  INT_FIELD(kd_nr, 10);
  INT_FIELD(lf_nr, 10);
  INT_FIELD(modul, 1);  // order kind
  INT_FIELD(brille, 1);  // pair 1 or 2
  INT_FIELD(filiale, 3);
  TEXT_FIELD(akname, 101);  // customer
  TEXT_FIELD(akort, 50);
  DATE_FIELD(akgebdat);
  TEXT_FIELD(aktelnum, 35);
  TEXT_FIELD(aktelnum2, 35);
  DATE_FIELD(akbestellt);  // day of entering the list
  DATE_FIELD(datum);  // order date
  TEXT_FIELD(anpasser, 100);  // seller or fitter
  TEXT_FIELD(reklamatio, 20);
  DATE_FIELD(akbis1);  // due date
  DATE_FIELD(akbis2);
  TEXT_FIELD(akum1, 5);  // its time
  TEXT_FIELD(akum2, 5);
  TEXT_FIELD(akstatus1, 60);
  TEXT_FIELD(akstatus2, 60);
  TEXT_FIELD(akbrill1, 40);  // kind of glasses
  TEXT_FIELD(akbrill2, 40);
  TEXT_FIELD(akbei1, 10);  // first letter of the lens text
  TEXT_FIELD(akbei2, 10);
  DATE_FIELD(geliefert);  // delivered
  TEXT_FIELD(cbestell, 20);
  MEMO_FIELD(akmemo);
  INT_FIELD(raster, 1);  // row shading
  INT_FIELD(absicht, 1);  // 1: entered from a contact-lens order's block

  KEY(aknummer);

  ORDER(by_aknummer, aknummer);
  ORDER(by_akbestellt, akbestellt);
  ORDER(by_lf_nr, lf_nr);
  ORDER(by_akname, akname);
  ORDER(by_kd_nr, kd_nr);
  ORDER(by_akbis1, filiale, akbis1);
};
REGISTER_TABLE(Aktiv);
