#pragma once

#include "data/table.h"

/// The contacts at a supplier.
struct Vertreter {
  TABLE(Vertreter, "vertreter");
  INT_FIELD(recid, 10);
  TEXT_FIELD(kurzname, 15);  // `firmen.kurzname`
  TEXT_FIELD(vname, 60);
  TEXT_FIELD(vpos, 60);  // position
  TEXT_FIELD(vtelefon, 60);
  TEXT_FIELD(vemail, 60);
  TEXT_FIELD(vgebiet, 60);  // region
  TEXT_FIELD(vlinien, 100);  // product lines
  TEXT_FIELD(kname, 60);  // printed in the supplier list

  KEY(recid);
  ORDER(by_kurzname, kurzname);
};
REGISTER_TABLE(Vertreter);
