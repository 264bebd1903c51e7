#pragma once

#include "data/tables/common/cornea_fields.h"
#include "data/tables/orders/order_charges.h"
#include "data/tables/orders/order_head.h"

/// Contact-lens orders; contact_lens_fields.h names the fields by side.
struct Cauftrag : OrderHead, OrderCharges, CorneaFields {
  TABLE(Cauftrag, "cauftrag");
  FULL_TEXT_INDEX;
  TEXT_FIELD(anpa, 30);  // fitter's short name
  TEXT_FIELD(arzt, 100);  // prescribing doctor
  TEXT_FIELD(c1selbst, 100);  // free texts
  TEXT_FIELD(c2selbst, 100);
  TEXT_FIELD(pflege, 100);  // care product
  TEXT_FIELD(kontr, 40);
  TEXT_FIELD(delta1, 40);
  TEXT_FIELD(delta2, 40);
  MEMO_FIELD(mfaxr);  // internal remark on the lens
  MEMO_FIELD(mfaxl);
  MEMO_FIELD(mxfaxr);  // remark for the supplier
  MEMO_FIELD(mxfaxl);
  TEXT_FIELD(r_cbem, 254);
  TEXT_FIELD(l_cbem, 254);

  // The two refractions
  TEXT_FIELD(ref_1, 100);  // who did it
  TEXT_FIELD(ref_2, 100);
  DECIMAL_FIELD(rs_1, 7, 2);  // sphere
  DECIMAL_FIELD(rs_2, 7, 2);
  DECIMAL_FIELD(ls_1, 7, 2);
  DECIMAL_FIELD(ls_2, 7, 2);
  DECIMAL_FIELD(rc_1, 7, 2);  // cylinder
  DECIMAL_FIELD(rc_2, 7, 2);
  DECIMAL_FIELD(lc_1, 7, 2);
  DECIMAL_FIELD(lc_2, 7, 2);
  INT_FIELD(ra_1, 4);  // axis
  INT_FIELD(ra_2, 4);
  INT_FIELD(la_1, 4);
  INT_FIELD(la_2, 4);
  DECIMAL_FIELD(rv_1, 5, 2);  // visual acuity
  DECIMAL_FIELD(rv_2, 5, 2);
  DECIMAL_FIELD(lv_1, 5, 2);
  DECIMAL_FIELD(lv_2, 5, 2);
  DECIMAL_FIELD(vbin_1, 5, 2);  // of both eyes
  DECIMAL_FIELD(vbin_2, 5, 2);
  DECIMAL_FIELD(add1, 7, 2);
  DECIMAL_FIELD(add2, 7, 2);

  // The lenses, their parameters as the catalogue words them
  INT_FIELD(re_nr, 10);  // stock article number
  INT_FIELD(li_nr, 10);
  INT_FIELD(re_katnr, 10);  // catalogue number
  INT_FIELD(li_katnr, 10);
  TEXT_FIELD(re_clnr, 20);  // the same as text
  TEXT_FIELD(li_clnr, 20);
  TEXT_FIELD(re_artid, 50);  // the maker's article and company keys
  TEXT_FIELD(li_artid, 50);
  TEXT_FIELD(re_compid, 50);
  TEXT_FIELD(li_compid, 50);
  TEXT_FIELD(re_artik, 100);  // article
  TEXT_FIELD(li_artik, 100);
  TEXT_FIELD(re_bez, 100);  // description
  TEXT_FIELD(li_bez, 100);
  TEXT_FIELD(re_clart, 40);  // kind; "Lagerlinse" from stock
  TEXT_FIELD(li_clart, 40);
  TEXT_FIELD(re_gruppe, 60);  // goods group
  TEXT_FIELD(li_gruppe, 60);
  TEXT_FIELD(re_kurz, 10);  // its short name
  TEXT_FIELD(li_kurz, 10);
  TEXT_FIELD(re_lie, 60);  // supplier
  TEXT_FIELD(li_lie, 60);
  TEXT_FIELD(re_erz, 60);  // maker
  TEXT_FIELD(li_erz, 60);
  TEXT_FIELD(re_einh, 20);  // unit
  TEXT_FIELD(li_einh, 20);
  INT_FIELD(restk, 5);  // quantity
  INT_FIELD(listk, 5);
  TEXT_FIELD(re_lber, 60);  // delivery range
  TEXT_FIELD(li_lber, 60);
  TEXT_FIELD(re_sta, 20);  // power
  TEXT_FIELD(li_sta, 20);
  TEXT_FIELD(re_cyl, 20);
  TEXT_FIELD(re_ax2, 20);
  TEXT_FIELD(re_add, 20);
  TEXT_FIELD(li_cyl, 20);
  TEXT_FIELD(li_ax2, 20);
  TEXT_FIELD(li_add, 20);
  TEXT_FIELD(re_bas, 20);  // base curves
  TEXT_FIELD(re_bas2, 20);
  TEXT_FIELD(re_bas3, 20);
  TEXT_FIELD(re_bas4, 20);
  TEXT_FIELD(li_bas, 20);
  TEXT_FIELD(li_bas2, 20);
  TEXT_FIELD(li_bas3, 20);
  TEXT_FIELD(li_bas4, 20);
  TEXT_FIELD(re_dur, 20);  // diameter
  TEXT_FIELD(li_dur, 20);
  TEXT_FIELD(re_exc, 20);  // eccentricities
  TEXT_FIELD(re_exc2, 20);
  TEXT_FIELD(re_exc3, 20);
  TEXT_FIELD(re_exc4, 20);
  TEXT_FIELD(li_exc, 20);
  TEXT_FIELD(li_exc2, 20);
  TEXT_FIELD(li_exc3, 20);
  TEXT_FIELD(li_exc4, 20);
  TEXT_FIELD(re_mat, 60);  // material
  TEXT_FIELD(li_mat, 60);
  TEXT_FIELD(re_farb, 40);  // colour
  TEXT_FIELD(li_farb, 40);
  TEXT_FIELD(re_pris, 20);  // prism from the fitting
  TEXT_FIELD(li_pris, 20);
  TEXT_FIELD(priba_r, 20);  // prism of the article
  TEXT_FIELD(priba_l, 20);
  TEXT_FIELD(re_nth, 60);  // near part
  TEXT_FIELD(li_nth, 60);
  TEXT_FIELD(nth_r, 60);
  TEXT_FIELD(nth_l, 60);
  TEXT_FIELD(re_vis, 20);  // visual acuity reached
  TEXT_FIELD(li_vis, 20);
  TEXT_FIELD(charger, 60);  // batch
  TEXT_FIELD(chargel, 60);
  TEXT_FIELD(expr, 10);  // expiry
  TEXT_FIELD(expl, 10);

  // The lenses' prices
  DECIMAL_FIELD(pr_cl_re, 12, 2);  // amount of the side
  DECIMAL_FIELD(pr_cl_li, 12, 2);
  DECIMAL_FIELD(pr_betr_re, 12, 2);  // unit price
  DECIMAL_FIELD(pr_betr_li, 12, 2);
  DECIMAL_FIELD(nettore, 12, 2);  // net purchase price
  DECIMAL_FIELD(nettoli, 12, 2);
  DECIMAL_FIELD(bonusre, 12, 2);
  DECIMAL_FIELD(bonusli, 12, 2);
  DECIMAL_FIELD(pclre, 7, 2);  // discount in percent
  DECIMAL_FIELD(pclli, 7, 2);
  TEXT_FIELD(clrebez, 100);  // line text
  TEXT_FIELD(cllibez, 100);
  TEXT_FIELD(clrekurz, 10);  // goods group of the line
  TEXT_FIELD(cllikurz, 10);

  KEY(lf_nr, 1'000'001, 9'999'998);
};
REGISTER_TABLE(Cauftrag);
