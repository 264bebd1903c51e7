#pragma once

#include "data/table.h"

/// Caption, tool tip and place of a field's label, which a shop may change.
struct Formlabel {
  TABLE(Formlabel, "formlabel");
  TEXT_FIELD(form, 30);  // window or container, in upper case
  TEXT_FIELD(lblname, 40);
  TEXT_FIELD(lblcaption, 80);
  TEXT_FIELD(lbltooltip, 200);  // "This.value" shows the field's value
  INT_FIELD(sidetop, 1);  // 1: above the field
  INT_FIELD(sideleft, 4);  // 1: left of the field; more: starts that many pixels to its left
  INT_FIELD(sidewidth, 1);  // 1: right of the field; 2: inside, at its right end
  INT_FIELD(sideheight, 1);  // 1: below the field
  INT_FIELD(infield, 1);  // 1: inside, at its left
  TEXT_FIELD(sideupdown, 3);  // where the floating hint stands
  INT_FIELD(alignment, 1);
  BOOL_FIELD(hideme);  // may be hidden while its container is not active
  BOOL_FIELD(coverme);

  ORDER(by_form, form, lblname);
};
REGISTER_TABLE(Formlabel);
