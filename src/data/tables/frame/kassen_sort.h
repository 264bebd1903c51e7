#pragma once

#include "data/table.h"

/// The shop's own order of insurer kinds.
struct KassenSort {
  TABLE(KassenSort, "kassen_sort");
  TEXT_FIELD(kassart, 40);
  INT_FIELD(kass_srt, 4);  // position

  ORDER(by_kass_srt, kass_srt);
};
REGISTER_TABLE(KassenSort);
