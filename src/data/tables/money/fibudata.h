#pragma once

#include "data/table.h"

/// A branch's symbols and accounts in the per-branch booking export.
struct Fibudata {
  TABLE(Fibudata, "fibudata");
  INT_FIELD(filiale, 3);
  TEXT_FIELD(arsi, 10);  // booking symbol of revenue, cash and card lines
  TEXT_FIELD(kasi, 10);  // booking symbol of cash-book lines
  TEXT_FIELD(konto, 10);  // counter account of cash-book entries on account 2892
  TEXT_FIELD(z_artbar, 10);  // account of cash takings
  TEXT_FIELD(z_artunbar, 10);  // account of card takings
  TEXT_FIELD(kost, 10);  // cost centre
  TEXT_FIELD(gegenkonto, 10);  // clearing account

  ORDER(by_filiale, filiale);
};
REGISTER_TABLE(Fibudata);
