#pragma once

#include "data/table.h"

/// The identifiers that the CNXT companion program gave our customers.
struct Interfaceguidstore {
  TABLE(Interfaceguidstore, "interfaceguidstore");
  INT_FIELD(recid, 10);
  INT_FIELD(kdnr, 10);
  TEXT_FIELD(cnxt, 64);  // the companion's GUID; empty until the first hand-over is answered

  KEY(recid);

  ORDER(by_kdnr, kdnr);
};
REGISTER_TABLE(Interfaceguidstore);
