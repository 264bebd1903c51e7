#pragma once

#include "data/table.h"

/// The shop's doctors.
struct Doctor {
  TABLE(Doctor, "doctor");
  INT_FIELD(recid, 10);
  INT_FIELD(doc_id, 10);
  INT_FIELD(sortnum, 5);
  TEXT_FIELD(dc_anrede, 30);
  TEXT_FIELD(dc_titel, 40);
  TEXT_FIELD(dc_vorname, 100);
  TEXT_FIELD(dc_name, 100);
  TEXT_FIELD(dc_strasse, 100);
  TEXT_FIELD(dc_plz, 10);
  TEXT_FIELD(dc_ort, 50);
  TEXT_FIELD(dc_land, 50);
  TEXT_FIELD(telefon, 35);
  TEXT_FIELD(dc_telwas, 30);  // what kind of number it is
  TEXT_FIELD(telefon1, 35);
  TEXT_FIELD(dc_tel1was, 30);
  TEXT_FIELD(dc_fach, 60);  // speciality
  INT_FIELD(vpnrarzt, 6);  // contract number with the insurers
  DECIMAL_FIELD(honorar, 12, 2);  // fee
  MEMO_FIELD(dc_ordi);  // practice hours
  TEXT_FIELD(dc_filiale, 100);  // branches, "1;2"; empty: all
  MEMO_FIELD(dc_notiz);

  KEY(recid);

  ORDER(by_sortnum, sortnum);
  ORDER(by_dc_name, dc_name, dc_vorname);
  ORDER(by_vpnrarzt, vpnrarzt);
};
REGISTER_TABLE(Doctor);
