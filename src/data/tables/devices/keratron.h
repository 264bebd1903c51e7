#pragma once

#include "data/table.h"

/// The keratograph's results for a customer's contact-lens order: the patient data it holds and the test data of
/// both eyes (`_r` right, `_l` left), as its result file delivers them.
struct Keratron {
  TABLE(Keratron, "keratron");
  INT_FIELD(kd_nr, 10);
  INT_FIELD(lf_nr, 10);  // contact-lens order
  INT_FIELD(filiale, 4);

  // Patient data
  TEXT_FIELD(ktname, 30);
  TEXT_FIELD(ktvorname, 30);
  DATE_FIELD(ktgebdat);
  TEXT_FIELD(ktgeschl, 10);
  TEXT_FIELD(ktadress, 100);
  TEXT_FIELD(kttel, 30);
  TEXT_FIELD(kttel1, 30);
  INT_FIELD(ktkdnr, 12);  // customer number in the device
  TEXT_FIELD(ktversnr, 30);  // insurance number
  TEXT_FIELD(ktbemerk, 255);
  TEXT_FIELD(diagr, 100);
  TEXT_FIELD(diagl, 100);
  DECIMAL_FIELD(v_ko_r, 6, 2);  // corrected acuity
  DECIMAL_FIELD(v_ko_l, 6, 2);
  DECIMAL_FIELD(v_unko_r, 6, 2);  // uncorrected acuity
  DECIMAL_FIELD(v_unko_l, 6, 2);
  DECIMAL_FIELD(sph_r, 7, 2);
  DECIMAL_FIELD(sph_l, 7, 2);
  DECIMAL_FIELD(zyl_r, 7, 2);
  DECIMAL_FIELD(zyl_l, 7, 2);
  INT_FIELD(ax_r, 4);
  INT_FIELD(ax_l, 4);
  DECIMAL_FIELD(hsa_r, 6, 2);  // vertex distance
  DECIMAL_FIELD(hsa_l, 6, 2);

  // Test data of the right eye
  INT_FIELD(testnr_r, 10);
  INT_FIELD(image_r, 10);
  DATE_FIELD(testda_r);
  TEXT_FIELD(testti_r, 10);
  DECIMAL_FIELD(skfmm_r, 8, 3);  // simulated keratometry: flat and steep radius and axis
  INT_FIELD(skfax_r, 4);
  DECIMAL_FIELD(sksmm_r, 8, 3);
  INT_FIELD(sksax_r, 4);
  DECIMAL_FIELD(pupdia_r, 8, 3);  // pupil diameter and position
  DECIMAL_FIELD(puposx_r, 8, 3);
  DECIMAL_FIELD(puposy_r, 8, 3);
  DECIMAL_FIELD(cordia_r, 8, 3);  // corneal diameter
  DECIMAL_FIELD(skz_r, 8, 3);  // zone
  DECIMAL_FIELD(skfe_r, 8, 3);  // flat meridian: eccentricity, asphericity, apical radius
  DECIMAL_FIELD(skfo_r, 8, 3);
  DECIMAL_FIELD(skfr_r, 8, 3);
  DECIMAL_FIELD(skse_r, 8, 3);  // steep meridian: the same
  DECIMAL_FIELD(skso_r, 8, 3);
  DECIMAL_FIELD(sksr_r, 8, 3);
  DECIMAL_FIELD(cls_ma_r, 10, 3);  // contact-lens screening
  DECIMAL_FIELD(cls_pp_r, 10, 3);
  TEXT_FIELD(cls_co_r, 30);
  TEXT_FIELD(cld_mc_r, 30);
  TEXT_FIELD(cld_lco_r, 30);
  TEXT_FIELD(cld_lcd_r, 30);

  // Test data of the left eye
  INT_FIELD(testnr_l, 10);
  INT_FIELD(image_l, 10);
  DATE_FIELD(testda_l);
  TEXT_FIELD(testti_l, 10);
  DECIMAL_FIELD(skfmm_l, 8, 3);
  INT_FIELD(skfax_l, 4);
  DECIMAL_FIELD(sksmm_l, 8, 3);
  INT_FIELD(sksax_l, 4);
  DECIMAL_FIELD(pupdia_l, 8, 3);
  DECIMAL_FIELD(puposx_l, 8, 3);
  DECIMAL_FIELD(puposy_l, 8, 3);
  DECIMAL_FIELD(cordia_l, 8, 3);
  DECIMAL_FIELD(skz_l, 8, 3);
  DECIMAL_FIELD(skfe_l, 8, 3);
  DECIMAL_FIELD(skfo_l, 8, 3);
  DECIMAL_FIELD(skfr_l, 8, 3);
  DECIMAL_FIELD(skse_l, 8, 3);
  DECIMAL_FIELD(skso_l, 8, 3);
  DECIMAL_FIELD(sksr_l, 8, 3);
  DECIMAL_FIELD(cls_ma_l, 10, 3);
  DECIMAL_FIELD(cls_pp_l, 10, 3);
  TEXT_FIELD(cls_co_l, 30);
  TEXT_FIELD(cld_mc_l, 30);
  TEXT_FIELD(cld_lco_l, 30);
  TEXT_FIELD(cld_lcd_l, 30);

  ORDER(by_kd_nr, kd_nr);
  ORDER(by_lf_nr, lf_nr);
};
REGISTER_TABLE(Keratron);
