#pragma once

#include "data/table.h"

/// The staff, with their branches, rights and standard working hours.
struct Employ {
  TABLE(Employ, "employ");
  INT_FIELD(recid, 10);
  TEXT_FIELD(em_kurz, 5);  // short code: the employee's identity in other tables
  INT_FIELD(sortnum, 5);  // position in staff lists
  TEXT_FIELD(em_name, 100);
  TEXT_FIELD(em_vorname, 100);
  TEXT_FIELD(em_anrede, 30);
  TEXT_FIELD(em_titel, 40);
  TEXT_FIELD(em_strasse, 100);
  TEXT_FIELD(em_plz, 10);
  TEXT_FIELD(em_ort, 40);
  TEXT_FIELD(telefon, 35);
  TEXT_FIELD(telefon1, 35);
  DATE_FIELD(em_gebdat);  // date of birth
  DATE_FIELD(em_eindat);  // date of entry
  DATE_FIELD(em_arbende);  // end of employment
  TEXT_FIELD(em_pos, 60);  // position
  DECIMAL_FIELD(honorar, 8, 2);  // fee
  INT_FIELD(em_krkt, 4);  // days of sick leave
  MEMO_FIELD(em_notiz);
  TEXT_FIELD(em_teilne, 40);  // participant number
  INT_FIELD(em_main, 3);  // home branch
  TEXT_FIELD(em_cfil, 200);  // branches, each followed by ";"; empty for all
  BOOL_FIELD(inkalend);  // shown in the appointment planner
  BOOL_FIELD(anpasser);  // offered as fitter
  BOOL_FIELD(hganpasser);  // offered as hearing-aid fitter
  INT_FIELD(em_color, 9);  // calendar colour: red + 256 * green + 65536 * blue; -1 for none
  TEXT_FIELD(em_colorgb, 20);  // the same as "RGB(r,g,b)"
  INT_FIELD(em_text, 9);  // text colour in the work plan
  BOOL_FIELD(forewhite);  // white text on the colour

  BOOL_FIELD(pwable);  // offered in the access-right dialog
  TEXT_FIELD(em_pass, 200);  // hash of the password
  TEXT_FIELD(em_pwcode, 100);  // "1" at the record number of each `pwsource` right held

  DECIMAL_FIELD(em_stunden, 6, 2);  // weekly hours
  DATE_FIELD(em_begstd);  // first day of the hours account
  DECIMAL_FIELD(em_anzstd, 7, 2);  // target hours a week
  DECIMAL_FIELD(em_begustd, 8, 2);  // hours carried into the account
  DATE_FIELD(em_begurl);  // first day of the vacation account
  DECIMAL_FIELD(em_anzurl, 7, 2);  // vacation of the year in hours

  // Standard hours: weekday, then morning from (vv) and to (vb), afternoon from (nv) and to (nb).
  DECIMAL_FIELD(em_monvv, 5, 2);
  DECIMAL_FIELD(em_monvb, 5, 2);
  DECIMAL_FIELD(em_monnv, 5, 2);
  DECIMAL_FIELD(em_monnb, 5, 2);
  DECIMAL_FIELD(em_dievv, 5, 2);
  DECIMAL_FIELD(em_dievb, 5, 2);
  DECIMAL_FIELD(em_dienv, 5, 2);
  DECIMAL_FIELD(em_dienb, 5, 2);
  DECIMAL_FIELD(em_mitvv, 5, 2);
  DECIMAL_FIELD(em_mitvb, 5, 2);
  DECIMAL_FIELD(em_mitnv, 5, 2);
  DECIMAL_FIELD(em_mitnb, 5, 2);
  DECIMAL_FIELD(em_donvv, 5, 2);
  DECIMAL_FIELD(em_donvb, 5, 2);
  DECIMAL_FIELD(em_donnv, 5, 2);
  DECIMAL_FIELD(em_donnb, 5, 2);
  DECIMAL_FIELD(em_frevv, 5, 2);
  DECIMAL_FIELD(em_frevb, 5, 2);
  DECIMAL_FIELD(em_frenv, 5, 2);
  DECIMAL_FIELD(em_frenb, 5, 2);
  DECIMAL_FIELD(em_samvv, 5, 2);
  DECIMAL_FIELD(em_samvb, 5, 2);
  DECIMAL_FIELD(em_samnv, 5, 2);
  DECIMAL_FIELD(em_samnb, 5, 2);
  DECIMAL_FIELD(em_sonvv, 5, 2);
  DECIMAL_FIELD(em_sonvb, 5, 2);
  DECIMAL_FIELD(em_sonnv, 5, 2);
  DECIMAL_FIELD(em_sonnb, 5, 2);

  KEY(recid);
  ORDER(by_sortnum, sortnum);
  ORDER(by_em_kurz, em_kurz);
  ORDER(by_em_name, em_name, em_vorname);
};
REGISTER_TABLE(Employ);
