#pragma once

#include "data/tables/common/protocol_head.h"

/// The entries of refraction protocols: one measurement of both eyes each.
struct Prtrefday : ProtocolHead {
  TABLE(Prtrefday, "prtrefday");
  TEXT_FIELD(refday_nr, 10);
  INT_FIELD(refrak_nr, 10);
  DATE_FIELD(wann);
  TEXT_FIELD(zeit, 8);
  TEXT_FIELD(refart, 60);  // kind of refraction
  TEXT_FIELD(refmit, 60);  // method
  TEXT_FIELD(fer_naeh, 40);  // distance or near
  TEXT_FIELD(einheit, 30);  // device
  TEXT_FIELD(refraktion, 100);  // who measured
  TEXT_FIELD(pmus, 1);  // cylinder notation, "+" or "-"
  BOOL_FIELD(achtung);  // attention mark
  DECIMAL_FIELD(r_sph, 7, 2);
  DECIMAL_FIELD(r_cyl, 7, 2);
  DECIMAL_FIELD(r_add, 7, 2);
  DECIMAL_FIELD(l_sph, 7, 2);
  DECIMAL_FIELD(l_cyl, 7, 2);
  DECIMAL_FIELD(l_add, 7, 2);
  INT_FIELD(r_ax, 4);
  INT_FIELD(l_ax, 4);
  DECIMAL_FIELD(r_ab, 7, 2);  // second addition
  DECIMAL_FIELD(l_ab, 7, 2);
  DECIMAL_FIELD(r_visus, 5, 2);  // corrected acuity
  DECIMAL_FIELD(l_visus, 5, 2);
  DECIMAL_FIELD(r_uvisus, 5, 2);  // uncorrected
  DECIMAL_FIELD(l_uvisus, 5, 2);
  TEXT_FIELD(visbin, 5);  // of both eyes
  DECIMAL_FIELD(r_pd, 6, 1);
  DECIMAL_FIELD(l_pd, 6, 1);
  TEXT_FIELD(r_hsa, 5);  // vertex distance
  TEXT_FIELD(l_hsa, 5);
  DECIMAL_FIELD(r_hh, 6, 1);  // corneal diameter
  DECIMAL_FIELD(l_hh, 6, 1);
  DECIMAL_FIELD(r_pu, 6, 1);  // pupil diameter
  DECIMAL_FIELD(l_pu, 6, 1);
  DECIMAL_FIELD(r_blda, 6, 2);  // axial length
  DECIMAL_FIELD(l_blda, 6, 2);
  BOOL_FIELD(r_fa);  // dominant eye
  BOOL_FIELD(l_fa);
  TEXT_FIELD(r_anm, 60);  // remark
  TEXT_FIELD(l_anm, 60);
  MEMO_FIELD(refbem);  // memo, right
  MEMO_FIELD(lrefbem);

  // Prisms
  INT_FIELD(prisdez, 1);  // 1 prism, 2 decentration, else none
  DECIMAL_FIELD(r_pris, 7, 2);  // horizontal
  DECIMAL_FIELD(l_pris, 7, 2);
  TEXT_FIELD(r_bas, 4);  // "IN" or "AU"
  TEXT_FIELD(l_bas, 4);
  DECIMAL_FIELD(r2_pris, 7, 2);  // vertical
  DECIMAL_FIELD(l2_pris, 7, 2);
  TEXT_FIELD(r2_bas, 4);  // "OB" or "UN"
  TEXT_FIELD(l2_bas, 4);
  DECIMAL_FIELD(res_rpris, 7, 2);  // resulting
  DECIMAL_FIELD(res_lpris, 7, 2);
  INT_FIELD(res_rax, 4);
  INT_FIELD(res_lax, 4);
  TEXT_FIELD(stereo, 40);

  // Eye pressure
  TEXT_FIELD(r_druck, 50);  // readings
  TEXT_FIELD(r_druck2, 50);
  TEXT_FIELD(r_druck3, 50);
  TEXT_FIELD(r_druck4, 50);
  TEXT_FIELD(r_druck5, 50);
  TEXT_FIELD(l_druck, 50);
  TEXT_FIELD(l_druck2, 50);
  TEXT_FIELD(l_druck3, 50);
  TEXT_FIELD(l_druck4, 50);
  TEXT_FIELD(l_druck5, 50);
  TEXT_FIELD(r_text, 8);  // their times
  TEXT_FIELD(r_text2, 8);
  TEXT_FIELD(r_text3, 8);
  TEXT_FIELD(r_text4, 8);
  TEXT_FIELD(r_text5, 8);
  TEXT_FIELD(l_text, 8);
  TEXT_FIELD(l_text2, 8);
  TEXT_FIELD(l_text3, 8);
  TEXT_FIELD(l_text4, 8);
  TEXT_FIELD(l_text5, 8);
  TEXT_FIELD(druckmess, 60);  // method
  TEXT_FIELD(re_img, 254);  // tonometer picture
  TEXT_FIELD(li_img, 254);
  DECIMAL_FIELD(re_pachavg, 8, 2);  // corneal thickness
  DECIMAL_FIELD(li_pachavg, 8, 2);
  DECIMAL_FIELD(re_pachmm, 8, 4);  // corneal thickness in millimetres
  DECIMAL_FIELD(li_pachmm, 8, 4);

  // Findings: a text for each eye and a mark "nothing found"
  TEXT_FIELD(r_perrla, 100);  // pupil reaction
  TEXT_FIELD(l_perrla, 100);
  TEXT_FIELD(r_cover, 100);
  TEXT_FIELD(l_cover, 100);
  TEXT_FIELD(r_farb, 100);  // colour vision
  TEXT_FIELD(l_farb, 100);
  TEXT_FIELD(r_amsler, 100);
  TEXT_FIELD(l_amsler, 100);
  TEXT_FIELD(r_mot, 100);  // motility
  TEXT_FIELD(l_mot, 100);
  TEXT_FIELD(r_voab, 100);  // anterior segment
  TEXT_FIELD(l_voab, 100);
  TEXT_FIELD(r_brmed, 100);  // refractive media
  TEXT_FIELD(l_brmed, 100);
  TEXT_FIELD(r_hohau, 100);  // cornea
  TEXT_FIELD(l_hohau, 100);
  TEXT_FIELD(r_kammer, 100);  // chamber
  TEXT_FIELD(l_kammer, 100);
  BOOL_FIELD(x_perrla);
  BOOL_FIELD(x_cover);
  BOOL_FIELD(x_farb);
  BOOL_FIELD(x_amsler);
  BOOL_FIELD(x_mot);
  BOOL_FIELD(x_voab);
  BOOL_FIELD(x_brmed);
  BOOL_FIELD(x_hohau);
  BOOL_FIELD(x_kammer);
  BOOL_FIELD(p_augdruck);  // section marks
  BOOL_FIELD(p_winkel);
  BOOL_FIELD(p_augtests);
  BOOL_FIELD(p_bewert);
  MEMO_FIELD(bewert);  // assessment
  MEMO_FIELD(procedere);

  KEY(refday_nr);

  ORDER(by_refday_nr, refday_nr);
  ORDER(by_refrak_nr, refrak_nr);
  ORDER(by_kd_nr, kd_nr);
  ORDER(by_lf_nr, lf_nr);
};
REGISTER_TABLE(Prtrefday);
