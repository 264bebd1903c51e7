#pragma once

#include "data/table.h"

/// Contact-lens care packages.
struct Cppaket {
  TABLE(Cppaket, "cppaket");
  INT_FIELD(pkt_nr, 5);
  TEXT_FIELD(pktname, 80);
  DECIMAL_FIELD(pkt_preis, 12, 2);

  KEY(pkt_nr, 10'000, 99'999);
  ORDER(by_pkt_nr, pkt_nr);
};
REGISTER_TABLE(Cppaket);
