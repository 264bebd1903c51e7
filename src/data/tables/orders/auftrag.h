#pragma once

#include "data/tables/orders/order_head.h"

/// Spectacle orders. Each has one row of `aufpreis` and one of `auffssg`; spectacle_fields.h names the fields by pair
/// and eye.
struct Auftrag : OrderHead {
  TABLE(Auftrag, "auftrag");
  FULL_TEXT_INDEX;
  TEXT_FIELD(verkaufer, 30);  // seller's short name
  TEXT_FIELD(refr_, 100);  // who prescribed
  TEXT_FIELD(selbst_1, 100);  // free texts
  TEXT_FIELD(selbst_2, 100);
  TEXT_FIELD(selbst_3, 100);
  TEXT_FIELD(code_1, 30);  // program that the lens data came from
  DATE_FIELD(akbis2);  // due date of pair 2
  TEXT_FIELD(werkstatt, 40);  // workshop of pair 1
  TEXT_FIELD(werkcode, 10);
  TEXT_FIELD(werkst2, 40);
  TEXT_FIELD(werk2code, 10);

  // Pair 1
  TEXT_FIELD(fer_naeh, 40);  // kind of glasses
  TEXT_FIELD(fassg_1, 150);  // frame
  TEXT_FIELD(glaser_1, 200);  // right lens
  TEXT_FIELD(glaser_l1, 200);  // left lens
  DECIMAL_FIELD(r_sph, 7, 2);
  DECIMAL_FIELD(r_cyl, 7, 2);
  DECIMAL_FIELD(r_add, 7, 2);
  DECIMAL_FIELD(l_sph, 7, 2);
  DECIMAL_FIELD(l_cyl, 7, 2);
  DECIMAL_FIELD(l_add, 7, 2);
  INT_FIELD(r_ax, 4);
  INT_FIELD(l_ax, 4);
  DECIMAL_FIELD(r_pd, 6, 2);  // pupillary distance
  DECIMAL_FIELD(l_pd, 6, 2);
  TEXT_FIELD(r_fth, 6);  // fitting height, with a decimal point
  TEXT_FIELD(l_fth, 6);
  DECIMAL_FIELD(r_visus, 5, 2);  // visual acuity
  DECIMAL_FIELD(l_visus, 5, 2);
  DECIMAL_FIELD(visus, 5, 2);  // of both eyes
  TEXT_FIELD(r_anm, 60);  // remark
  TEXT_FIELD(l_anm, 60);
  TEXT_FIELD(prisdez, 10);  // "Prisma", "Dez." or empty
  DECIMAL_FIELD(r_pris, 7, 2);  // horizontal prism
  DECIMAL_FIELD(l_pris, 7, 2);
  TEXT_FIELD(r_bas, 4);  // its base, "IN" or "AU"
  TEXT_FIELD(l_bas, 4);
  DECIMAL_FIELD(r2_pris, 7, 2);  // vertical prism
  DECIMAL_FIELD(l2_pris, 7, 2);
  TEXT_FIELD(r2_bas, 4);  // its base, "OB" or "UN"
  TEXT_FIELD(l2_bas, 4);
  DECIMAL_FIELD(res_rpris, 7, 2);  // resulting prism
  DECIMAL_FIELD(res_lpris, 7, 2);
  INT_FIELD(res_rax, 4);
  INT_FIELD(res_lax, 4);

  // Pair 2
  TEXT_FIELD(fer_naeh2, 40);
  TEXT_FIELD(fassg_2, 150);
  TEXT_FIELD(glaser_2, 200);
  TEXT_FIELD(glaser_l2, 200);
  DECIMAL_FIELD(r2_sph, 7, 2);
  DECIMAL_FIELD(r2_cyl, 7, 2);
  DECIMAL_FIELD(r2_add, 7, 2);
  DECIMAL_FIELD(l2_sph, 7, 2);
  DECIMAL_FIELD(l2_cyl, 7, 2);
  DECIMAL_FIELD(l2_add, 7, 2);
  INT_FIELD(r2_ax, 4);
  INT_FIELD(l2_ax, 4);
  DECIMAL_FIELD(r2_pd, 6, 2);
  DECIMAL_FIELD(l2_pd, 6, 2);
  TEXT_FIELD(r2_fth, 6);
  TEXT_FIELD(l2_fth, 6);
  DECIMAL_FIELD(r2_visus, 5, 2);
  DECIMAL_FIELD(l2_visus, 5, 2);
  DECIMAL_FIELD(visus2, 5, 2);
  TEXT_FIELD(r2_anm, 60);
  TEXT_FIELD(l2_anm, 60);
  TEXT_FIELD(pris2dez, 10);
  DECIMAL_FIELD(r_2pris, 7, 2);
  DECIMAL_FIELD(l_2pris, 7, 2);
  TEXT_FIELD(r_2bas, 4);
  TEXT_FIELD(l_2bas, 4);
  DECIMAL_FIELD(r2_2pris, 7, 2);
  DECIMAL_FIELD(l2_2pris, 7, 2);
  TEXT_FIELD(r2_2bas, 4);
  TEXT_FIELD(l2_2bas, 4);
  DECIMAL_FIELD(res_2rpris, 7, 2);
  DECIMAL_FIELD(res_2lpris, 7, 2);
  INT_FIELD(res_2rax, 4);
  INT_FIELD(res_2lax, 4);

  KEY(lf_nr, 100'001, 999'998);
};
REGISTER_TABLE(Auftrag);
