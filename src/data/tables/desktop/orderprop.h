#pragma once

#include "data/table.h"

/// How the desktop shows each kind of order: spectacles, contact lenses, hearing aids, in this order.
struct Orderprop {
  TABLE(Orderprop, "orderprop");
  TEXT_FIELD(tablename, 20);
  INT_FIELD(orderart, 1);  // order kind
  INT_FIELD(ordercolor, 10);
  TEXT_FIELD(ordfontnam, 40);
  INT_FIELD(ordfontsiz, 2);
  INT_FIELD(pagenum, 2);  // page of the order panel
  INT_FIELD(orderred, 3);  // text colour of the tabs
  INT_FIELD(ordergreen, 3);
  INT_FIELD(orderblue, 3);
};
REGISTER_TABLE(Orderprop);
