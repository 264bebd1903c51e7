#pragma once

#include "data/table.h"

/// A branch's own revenue accounts and cost centres.
struct Filialkonto {
  TABLE(Filialkonto, "filialkonto");
  INT_FIELD(filiale, 3);
  TEXT_FIELD(ktonr, 10);  // the firm's account, `wgruppen.fibukto`
  TEXT_FIELD(filkto, 10);  // the branch's account for it
  TEXT_FIELD(gegkto, 10);  // its counter account
  TEXT_FIELD(kurznam, 10);  // goods group
  TEXT_FIELD(koststelle, 10);  // its cost centre

  ORDER(by_filiale, filiale, ktonr);
};
REGISTER_TABLE(Filialkonto);
