#pragma once

#include "data/table.h"

/// Stored frame shapes: the outline of a lens as a point list, with its measures in millimetres.
struct Formtable {
  TABLE(Formtable, "formtable");
  INT_FIELD(formlf_nr, 10);
  MEMO_FIELD(formmemo);  // the shape as a point list
  MEMO_FIELD(formdaten);  // its radii in hundredths of a millimetre
  TEXT_FIELD(formtext, 60);  // designation
  TEXT_FIELD(formliefer, 50);  // frame supplier
  TEXT_FIELD(formlinie, 50);  // frame line
  TEXT_FIELD(formnum, 50);  // frame model
  TEXT_FIELD(formgros, 20);  // frame size
  TEXT_FIELD(formseite, 3);  // "R+L"
  TEXT_FIELD(datasource, 20);  // "SELF-MADE" for captured shapes
  DECIMAL_FIELD(formbreite, 6, 2);  // lens width and height
  DECIMAL_FIELD(formhohe, 6, 2);
  DECIMAL_FIELD(fsgbreite, 6, 2);  // box width and height
  DECIMAL_FIELD(fsghohe, 6, 2);
  TEXT_FIELD(formname, 60);  // a customer's shape
  INT_FIELD(lf_nr, 10);
  BOOL_FIELD(tracer);

  KEY(formlf_nr);
  ORDER(by_formlf_nr, formlf_nr);
};
REGISTER_TABLE(Formtable);
