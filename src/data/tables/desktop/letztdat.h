#pragma once

#include "data/table.h"

/// The recent customers: a fixed number of rows for each branch, of which a newcomer takes the oldest.
struct Letztdat {
  TABLE(Letztdat, "letztdat");
  INT_FIELD(kd_nr, 10);
  TEXT_FIELD(anrede, 30);
  TEXT_FIELD(titel, 40);
  TEXT_FIELD(name, 50);
  TEXT_FIELD(vorname, 50);
  TEXT_FIELD(strasse, 50);
  TEXT_FIELD(plz, 10);
  TEXT_FIELD(ort, 50);
  DATE_FIELD(gebdat);
  TEXT_FIELD(telefon, 35);
  TEXT_FIELD(telefon1, 35);
  INT_FIELD(filiale, 3);
  DATE_FIELD(auftrdat);  // date of the order then shown
  INT_FIELD(visit, 12);  // counts up: the latest has the highest

  ORDER(latest_first, visit.descending());
};
REGISTER_TABLE(Letztdat);
