#pragma once

#include "data/table.h"

/// A branch's own accounts for the cash-book texts. Where the table exists, the export uses no others.
struct Filialbuch {
  OPTIONAL_TABLE(Filialbuch, "filialbuch");
  INT_FIELD(filiale, 3);
  TEXT_FIELD(ktnr, 10);  // `popdat.buchktnr`
  TEXT_FIELD(filktnr, 10);  // account
  TEXT_FIELD(filgktnr, 10);  // counter account
  TEXT_FIELD(filbucod, 10);  // booking code
  TEXT_FIELD(filsteucod, 10);  // tax code

  ORDER(by_filiale, filiale, ktnr);
};
REGISTER_TABLE(Filialbuch);
