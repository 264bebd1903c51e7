#pragma once

#include "data/table.h"

/// What each print button of the order pages prints.
struct Repobutton {
  TABLE(Repobutton, "repobutton");
  TEXT_FIELD(buttoncode, 30);
  INT_FIELD(lilarepo, 8);  // `lilarepolist.rep_id`; 0 to use the codes below
  TEXT_FIELD(b_ctype, 10);  // `repolist.ctype`, or "EASY" for a built-in order list
  TEXT_FIELD(b_print, 10);  // `repolist.printtype`
  TEXT_FIELD(b_order, 10);  // `repolist.basisprint`

  ORDER(by_buttoncode, buttoncode);
};
REGISTER_TABLE(Repobutton);
