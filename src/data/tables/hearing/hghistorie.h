#pragma once

#include "data/table.h"

/// The events in the life of hearing aids, each with a copy of the device's data.
struct Hghistorie {
  TABLE(Hghistorie, "hghistorie");
  FULL_TEXT_INDEX;
  INT_FIELD(recid, 10);
  TEXT_FIELD(hg_nr, 30);  // device number
  TEXT_FIELD(hg_art, 30);  // kind; "TECH" for an article of the account
  TEXT_FIELD(hg_lief, 50);  // supplier
  TEXT_FIELD(hg_marke, 50);
  TEXT_FIELD(hg_model, 50);
  TEXT_FIELD(hg_bez, 100);
  TEXT_FIELD(hg_batt, 30);
  TEXT_FIELD(hg_retour, 40);  // state
  TEXT_FIELD(event_code, 10);
  DATE_FIELD(hg_exdat);  // day of the event
  DATE_FIELD(hg_abdat);  // sold
  DATE_FIELD(hg_zudat);  // came into stock
  INT_FIELD(kd_nr, 10);
  INT_FIELD(lf_nr, 10);
  TEXT_FIELD(kommiss, 150);  // customer
  DATE_FIELD(gebdat);
  TEXT_FIELD(seite, 2);  // "re", "li" or "bs"
  TEXT_FIELD(hgkom, 30);  // commission marker
  TEXT_FIELD(hgnrzuvor, 30);  // the device it replaced
  TEXT_FIELD(grund, 254);  // reason

  KEY(recid);

  ORDER(by_hg_nr, hg_nr);
  ORDER(by_kd_nr, kd_nr);
  ORDER(by_lf_nr, lf_nr);
};
REGISTER_TABLE(Hghistorie);
