#pragma once

#include "data/table.h"

/// The edit state that a window opened from the desktop needs.
struct Formausdesktop {
  TABLE(Formausdesktop, "formausdesktop");
  TEXT_FIELD(formname, 50);  // in capitals
  INT_FIELD(metactiv, 1);  // 0 none, 1 the order in edit mode, 2 the customer, 3 the mode as it is

  ORDER(by_formname, formname);
  ONE_RECORD_PER(formname);
};
REGISTER_TABLE(Formausdesktop);
