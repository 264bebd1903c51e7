#pragma once

#include "data/table.h"

/// The columns of the full-text search's result list, for each table searched.
struct Fieldsshow {
  TABLE(Fieldsshow, "fieldsshow");
  TEXT_FIELD(mastertab, 20);  // table
  TEXT_FIELD(feldname, 20);
  BOOL_FIELD(feldshow);  // shown
  INT_FIELD(feldsort, 3);  // position
  INT_FIELD(colwidth, 4);  // in pixels
  TEXT_FIELD(caption, 40);
  TEXT_FIELD(feldtyp, 1);  // "C", "N", "D", "L" or "M"
  INT_FIELD(feldwidth, 3);
  INT_FIELD(felddez, 2);  // decimals

  ORDER(by_mastertab, mastertab, feldsort);
};
REGISTER_TABLE(Fieldsshow);
