#pragma once

#include "data/tables/orders/auftrag.h"

/// A copy of the spectacle order at each of its saves.
struct Aufsave : Auftrag {
  OPTIONAL_TABLE(Aufsave, "aufsave");
  Declared declared_copies{[](TableDef& table) { table.keys.clear(); }};
};
REGISTER_TABLE(Aufsave);
