/*
 * Declares the protocol record that prtrefday entries refer to through refrak_nr, with lookups by
 * protocol, customer and order.
 */
#pragma once

#include "data/tables/common/protocol_head.h"

/// The head of a refraction protocol.
struct Prtrefrak : ProtocolHead {
  TABLE(Prtrefrak, "prtrefrak");
  INT_FIELD(refrak_nr, 10);
  DATE_FIELD(wann);
  TEXT_FIELD(zeit, 8);

  KEY(refrak_nr);

  ORDER(by_refrak_nr, refrak_nr);
  ORDER(by_kd_nr, kd_nr);
  ORDER(by_lf_nr, lf_nr);
};
REGISTER_TABLE(Prtrefrak);
