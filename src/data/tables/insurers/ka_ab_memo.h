#pragma once

#include "data/table.h"

/// The long position texts of claims.
struct KaAbMemo {
  TABLE(KaAbMemo, "ka_ab_memo");
  INT_FIELD(ka_ab_id, 10);
  TEXT_FIELD(pos, 10);  // "PosMemo_01" to "PosMemo_20"
  MEMO_FIELD(text);

  ORDER(by_ka_ab_id, ka_ab_id, pos);
};
REGISTER_TABLE(KaAbMemo);
