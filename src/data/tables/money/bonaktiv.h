#pragma once

#include "data/tables/accounts/aktiv.h"

/// The slots of active orders that receipts have emptied, kept for a correction.
struct Bonaktiv : Aktiv {
  TABLE(Bonaktiv, "bonaktiv");
  TEXT_FIELD(bonnum, 25);

  Declared declared_copies{[](TableDef& table) { table.keys.clear(); }};
};
REGISTER_TABLE(Bonaktiv);
