/*
 * Declares the head row of a fitting, whose anpas_nr the rows of `prtanpday` and `prtkontrl` carry
 * as well.
 */
#pragma once

#include "data/tables/common/protocol_head.h"

/// Contact-lens fittings.
struct Prtanpass : ProtocolHead {
  TABLE(Prtanpass, "prtanpass");
  TEXT_FIELD(anpas_nr, 10);
  DATE_FIELD(wann);
  TEXT_FIELD(zeit, 8);
  TEXT_FIELD(anpsitz, 30);  // "Anpassung", "Folgeanpassung" or "Sitzung"

  KEY(anpas_nr);

  ORDER(by_anpas_nr, anpas_nr);
  ORDER(by_kd_nr, kd_nr);
  ORDER(by_lf_nr, lf_nr);
};
REGISTER_TABLE(Prtanpass);
