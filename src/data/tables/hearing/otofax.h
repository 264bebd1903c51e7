#pragma once

#include "data/table.h"

/// Ear-mould orders.
struct Otofax {
  TABLE(Otofax, "otofax");
  INT_FIELD(recid, 10);
  INT_FIELD(lf_nr, 10);  // running number
  INT_FIELD(olf_nr, 10);  // hearing-aid order
  INT_FIELD(kd_nr, 10);
  INT_FIELD(oto_lf_id, 10);  // number across all branches
  TEXT_FIELD(otoid_r, 30);  // ear mould's id
  TEXT_FIELD(otoid_l, 30);
  INT_FIELD(filiale, 3);
  DATE_FIELD(datum);
  TEXT_FIELD(kommision, 50);  // customer's surname
  TEXT_FIELD(otovorname, 50);
  DATE_FIELD(otogebdat);
  INT_FIELD(otoversnr, 12);  // insurance number
  TEXT_FIELD(akustiker, 100);
  BOOL_FIELD(redefoto);  // the order's definitive ear mould
  BOOL_FIELD(reaktuell);  // worn now
  BOOL_FIELD(liaktuell);

  // The order at the supplier
  TEXT_FIELD(lie, 60);  // supplier
  TEXT_FIELD(bestvon, 60);  // supplier's group
  INT_FIELD(bestart, 1);  // 2 fax, 3 e-mail, 4 telephone, 6 post
  TEXT_FIELD(bestartxt, 30);
  BOOL_FIELD(bestell);  // marked for sending
  TEXT_FIELD(status, 1);  // "O" open, "S" sent
  TEXT_FIELD(basisprint, 1);
  DATE_FIELD(bestdat);
  TEXT_FIELD(besttime, 8);
  DATE_FIELD(erwdat);  // expected
  DATE_FIELD(liefdat);  // delivered
  BOOL_FIELD(liefern);
  TEXT_FIELD(lfs_nr, 30);  // the supplier's delivery note

  // The two sides
  BOOL_FIELD(se_re);  // ordered
  BOOL_FIELD(se_li);
  INT_FIELD(art_nr_r, 10);
  INT_FIELD(art_nr_l, 10);
  TEXT_FIELD(otopos_r, 25);  // tariff position
  TEXT_FIELD(otopos_l, 25);
  INT_FIELD(stk_r, 2);
  INT_FIELD(stk_l, 2);
  TEXT_FIELD(einheit_r, 20);
  TEXT_FIELD(einheit_l, 20);
  DECIMAL_FIELD(se_pr_re, 12, 2);  // price
  DECIMAL_FIELD(se_pr_li, 12, 2);
  TEXT_FIELD(se_bezr, 254);  // description
  TEXT_FIELD(se_bezl, 254);
  TEXT_FIELD(se_bemr, 254);  // remark
  TEXT_FIELD(se_beml, 254);
  TEXT_FIELD(se_sysr, 60);  // system
  TEXT_FIELD(se_sysl, 60);
  TEXT_FIELD(se_form_r, 60);
  TEXT_FIELD(se_form_l, 60);
  TEXT_FIELD(se_mat_r, 60);
  TEXT_FIELD(se_mat_l, 60);
  TEXT_FIELD(se_farbe_r, 60);
  TEXT_FIELD(se_farbe_l, 60);
  TEXT_FIELD(se_zus_r, 150);  // additions
  TEXT_FIELD(se_zus_l, 150);
  TEXT_FIELD(se_vent_r, 60);
  TEXT_FIELD(se_vent_l, 60);
  TEXT_FIELD(se_horn_r, 60);
  TEXT_FIELD(se_horn_l, 60);
  TEXT_FIELD(se_ober_r, 60);  // surface
  TEXT_FIELD(se_ober_l, 60);
  TEXT_FIELD(se_zapf_r, 60);  // canal part
  TEXT_FIELD(se_zapf_l, 60);
  TEXT_FIELD(se_cerschr, 60);  // wax guard
  TEXT_FIELD(se_cerschl, 60);
  TEXT_FIELD(se_schazur, 60);  // sound delivery
  TEXT_FIELD(se_schazul, 60);
  TEXT_FIELD(se_glitter, 60);  // glitter, right
  TEXT_FIELD(se_glittel, 60);
  TEXT_FIELD(se_muster, 60);  // pattern, right
  TEXT_FIELD(se_mustel, 60);
  TEXT_FIELD(se_hoerer, 60);  // receiver, right
  TEXT_FIELD(se_hoerel, 60);

  KEY(recid);

  ORDER(by_recid, recid);
  ORDER(by_lf_nr, lf_nr);
  ORDER(by_olf_nr, olf_nr);
  ORDER(by_kd_nr, kd_nr);
  ORDER(by_status, status);
  ORDER(by_liefdat, liefdat, filiale);
};
REGISTER_TABLE(Otofax);
