#pragma once

#include "data/table.h"

/// The documents that have been made for customers from templates.
struct Vorlagentab {
  TABLE(Vorlagentab, "vorlagentab");
  INT_FIELD(kd_nr, 10);
  INT_FIELD(lf_nr, 10);
  TEXT_FIELD(name, 50);
  TEXT_FIELD(vorname, 50);
  DATE_FIELD(gebdat);
  TEXT_FIELD(vo_name, 100);  // description
  TEXT_FIELD(vorlage, 80);  // template
  TEXT_FIELD(vo_typ, 30);  // kind and number of the report
  INT_FIELD(vo_id, 8);
  DATE_FIELD(vo_datum);
  TEXT_FIELD(vo_filiale, 3);
  TEXT_FIELD(filename, 254);  // relative to the program folder
  TEXT_FIELD(hg_nummer, 30);  // device number
  TEXT_FIELD(uschrift, 60);  // status
  TEXT_FIELD(email, 100);  // where and when it was sent
  DATE_FIELD(emaildat);
  TEXT_FIELD(emailadr, 100);
  INT_FIELD(recid, 10);

  KEY(recid);

  ORDER(by_kd_nr, kd_nr);
  ORDER(by_vo_datum, vo_datum);
  ORDER(by_name, name);
};
REGISTER_TABLE(Vorlagentab);
