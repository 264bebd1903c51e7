#pragma once

#include "data/tables/orders/order_charges.h"
#include "data/tables/orders/order_head.h"

/// Hearing-aid orders; hearing_aid_fields.h names the fields by side.
struct Hgauftr : OrderHead, OrderCharges {
  TABLE(Hgauftr, "hgauftr");
  FULL_TEXT_INDEX;
  TEXT_FIELD(initials, 30);  // acoustician's short name
  TEXT_FIELD(arzt, 100);  // prescribing doctor
  DATE_FIELD(verdatum);  // date of the prescription
  TEXT_FIELD(selbst1, 100);  // free text
  TEXT_FIELD(vorbezug, 40);
  TEXT_FIELD(sys1bez, 100);  // texts of the device systems
  TEXT_FIELD(sys2bez, 100);
  BOOL_FIELD(hgsystem);  // device and ear mould form one system
  MEMO_FIELD(membem);

  // The devices
  TEXT_FIELD(hgr_nr, 30);  // device number
  TEXT_FIELD(hgl_nr, 30);
  TEXT_FIELD(hg_re, 150);  // device as text
  TEXT_FIELD(hg_li, 160);
  TEXT_FIELD(hgr_art, 30);  // kind, brand, model, description, battery, colour
  TEXT_FIELD(hgr_marke, 30);
  TEXT_FIELD(hgr_model, 30);
  TEXT_FIELD(hgr_bez, 30);
  TEXT_FIELD(hgr_batt, 30);
  TEXT_FIELD(hgr_farbe, 30);
  TEXT_FIELD(hgl_art, 30);
  TEXT_FIELD(hgl_marke, 30);
  TEXT_FIELD(hgl_model, 30);
  TEXT_FIELD(hgl_bez, 30);
  TEXT_FIELD(hgl_batt, 30);
  TEXT_FIELD(hgl_farbe, 30);
  TEXT_FIELD(hgr_lief, 25);  // supplier
  TEXT_FIELD(hgl_lief, 25);
  TEXT_FIELD(hgr_lfnr, 20);
  TEXT_FIELD(hgl_lfnr, 20);
  TEXT_FIELD(hgr_retour, 40);  // state
  TEXT_FIELD(hgl_retour, 40);
  TEXT_FIELD(pdffile_r, 100);
  TEXT_FIELD(pdffile_l, 100);
  TEXT_FIELD(posnr_r, 25);  // insurer's tariff position
  TEXT_FIELD(posnr_l, 25);
  MEMO_FIELD(geraetrmemo);
  MEMO_FIELD(geraetlmemo);
  DECIMAL_FIELD(pr_hg01, 12, 2);  // price, right
  DECIMAL_FIELD(pr_hg02, 12, 2);
  DECIMAL_FIELD(nettore, 12, 2);  // net purchase price
  DECIMAL_FIELD(nettoli, 12, 2);
  DECIMAL_FIELD(bonusre, 12, 2);
  DECIMAL_FIELD(bonusli, 12, 2);

  // The ear moulds
  TEXT_FIELD(otor_nr, 30);
  TEXT_FIELD(otol_nr, 30);
  TEXT_FIELD(oto_re, 150);  // ear mould as text
  TEXT_FIELD(oto_li, 150);
  TEXT_FIELD(otopos_r, 25);  // tariff position
  TEXT_FIELD(otopos_l, 25);
  DECIMAL_FIELD(pr_sere, 12, 2);  // price
  DECIMAL_FIELD(pr_seli, 12, 2);
  DECIMAL_FIELD(otonttore, 12, 2);  // net purchase price
  DECIMAL_FIELD(otonttoli, 12, 2);
  DECIMAL_FIELD(otobonure, 12, 2);
  DECIMAL_FIELD(otobonuli, 12, 2);
  TEXT_FIELD(se_lief_re, 60);  // supplier
  TEXT_FIELD(se_lief_li, 60);
  TEXT_FIELD(se_bez_re, 150);  // description
  TEXT_FIELD(se_bez_li, 150);
  TEXT_FIELD(se_form_re, 60);
  TEXT_FIELD(se_form_li, 60);
  TEXT_FIELD(se_mat_re, 60);
  TEXT_FIELD(se_mat_li, 60);
  TEXT_FIELD(se_vent_re, 60);
  TEXT_FIELD(se_vent_li, 60);
  TEXT_FIELD(se_horn_re, 60);
  TEXT_FIELD(se_horn_li, 60);
  TEXT_FIELD(se_bem_re, 150);  // additions
  TEXT_FIELD(se_bem_li, 150);
  TEXT_FIELD(se_sond_re, 60);  // special version
  TEXT_FIELD(se_sond_li, 60);
  TEXT_FIELD(se_art_re, 60);  // kind
  TEXT_FIELD(se_art_li, 60);
  TEXT_FIELD(se_farb_re, 60);  // colour
  TEXT_FIELD(se_farb_li, 60);
  TEXT_FIELD(se_ober_re, 60);  // surface
  TEXT_FIELD(se_ober_li, 60);
  TEXT_FIELD(se_cers_re, 60);  // wax guard
  TEXT_FIELD(se_cers_li, 60);
  TEXT_FIELD(se_zapf_re, 60);  // canal part
  TEXT_FIELD(se_zapf_li, 60);
  TEXT_FIELD(se_scha_re, 60);  // sound delivery
  TEXT_FIELD(se_scha_li, 60);
  TEXT_FIELD(se_aku_re, 60);  // acoustician
  TEXT_FIELD(se_aku_li, 60);
  TEXT_FIELD(se_grup_re, 60);  // group
  TEXT_FIELD(se_grup_li, 60);
  TEXT_FIELD(se_mach_re, 60);  // make
  TEXT_FIELD(se_mach_li, 60);

  KEY(lf_nr, 10'001, 99'999);

  ORDER(by_hgr_nr, hgr_nr);
  ORDER(by_hgl_nr, hgl_nr);
};
REGISTER_TABLE(Hgauftr);
