#pragma once

#include "data/table.h"

/// Devices whose capture files are read by search strings: where the latest measurement begins, and where each of
/// the six refraction values stands after its label. Delivered with the shop's data; no window edits it.
struct Peripherie {
  TABLE(Peripherie, "peripherie");
  TEXT_FIELD(name, 40);  // the device, as its setting names it
  TEXT_FIELD(suchstr, 40);  // begins a measurement; empty: no search
  TEXT_FIELD(verify, 1);  // "1" shows each step of a read
  TEXT_FIELD(trenner, 5);  // separator of separated values; empty: none
  TEXT_FIELD(rsphstr, 20);
  INT_FIELD(rsphdat, 4);
  INT_FIELD(rsphlang, 4);
  TEXT_FIELD(rcylstr, 20);
  INT_FIELD(rcyldat, 4);
  INT_FIELD(rcyllang, 4);
  TEXT_FIELD(raxstr, 20);
  INT_FIELD(raxdat, 4);
  INT_FIELD(raxlang, 4);
  TEXT_FIELD(lsphstr, 20);
  INT_FIELD(lsphdat, 4);
  INT_FIELD(lsphlang, 4);
  TEXT_FIELD(lcylstr, 20);
  INT_FIELD(lcyldat, 4);
  INT_FIELD(lcyllang, 4);
  TEXT_FIELD(laxstr, 20);
  INT_FIELD(laxdat, 4);
  INT_FIELD(laxlang, 4);

  ORDER(by_name, name);
};
REGISTER_TABLE(Peripherie);
