#pragma once

#include "data/table.h"

/// The shop's dated entries of a year, seminars above all, each shown as a marker in the annual planner.
struct Jahresplaner {
  TABLE(Jahresplaner, "jahresplaner");
  DATE_FIELD(datum);
  INT_FIELD(tag, 2);
  INT_FIELD(monat, 2);
  INT_FIELD(jahr, 4);
  TEXT_FIELD(kurztitel, 30);  // the marker's caption
  TEXT_FIELD(uschrift, 80);
  TEXT_FIELD(seminarnum, 20);
  MEMO_FIELD(beschreib);
  MEMO_FIELD(selekfilte);
  INT_FIELD(filiale, 3);  // 0 for all branches
  TEXT_FIELD(farbergb, 16);  // "RGB(255,0,0)"

  ORDER(by_datum, datum);
};
REGISTER_TABLE(Jahresplaner);
