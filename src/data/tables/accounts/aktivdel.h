#pragma once

#include "data/tables/accounts/aktiv.h"

/// The journal of filled slots.
struct Aktivdel : Aktiv {
  OPTIONAL_TABLE(Aktivdel, "aktivdel");
  TEXT_FIELD(vonwo, 40);  // who filled it

  Declared declared_copies{[](TableDef& table) { table.keys.clear(); }};
};
REGISTER_TABLE(Aktivdel);
