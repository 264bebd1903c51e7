/*
 * Registers a wide row in which a slot is spread over parallel columns: slot 3 is pflege3,
 * artpf03, mlpf03, preis03, art_nr03, stk03 and chk03. Code that moves or clears a slot has to
 * treat all seven together, since only the digit in their names links them.
 */
#pragma once

#include "data/table.h"

/// The care products of a contact-lens order, in five slots.
struct Clpflege {
  TABLE(Clpflege, "clpflege");
  INT_FIELD(recid, 10);
  INT_FIELD(lf_nr, 10);
  INT_FIELD(kd_nr, 10);
  TEXT_FIELD(system, 100);  // care system; shown as the kind of slot 1
  TEXT_FIELD(pflege1, 100);  // product
  TEXT_FIELD(pflege2, 100);
  TEXT_FIELD(pflege3, 100);
  TEXT_FIELD(pflege4, 100);
  TEXT_FIELD(pflege5, 100);
  TEXT_FIELD(artpf01, 100);  // its kind
  TEXT_FIELD(artpf02, 100);
  TEXT_FIELD(artpf03, 100);
  TEXT_FIELD(artpf04, 100);
  TEXT_FIELD(artpf05, 100);
  TEXT_FIELD(mlpf01, 10);  // content in ml
  TEXT_FIELD(mlpf02, 10);
  TEXT_FIELD(mlpf03, 10);
  TEXT_FIELD(mlpf04, 10);
  TEXT_FIELD(mlpf05, 10);
  DECIMAL_FIELD(preis01, 12, 2);
  DECIMAL_FIELD(preis02, 12, 2);
  DECIMAL_FIELD(preis03, 12, 2);
  DECIMAL_FIELD(preis04, 12, 2);
  DECIMAL_FIELD(preis05, 12, 2);
  INT_FIELD(art_nr01, 10);
  INT_FIELD(art_nr02, 10);
  INT_FIELD(art_nr03, 10);
  INT_FIELD(art_nr04, 10);
  INT_FIELD(art_nr05, 10);
  INT_FIELD(stk01, 5);
  INT_FIELD(stk02, 5);
  INT_FIELD(stk03, 5);
  INT_FIELD(stk04, 5);
  INT_FIELD(stk05, 5);
  BOOL_FIELD(chk01);
  BOOL_FIELD(chk02);
  BOOL_FIELD(chk03);
  BOOL_FIELD(chk04);
  BOOL_FIELD(chk05);
  TEXT_FIELD(pfseit, 20);
  MEMO_FIELD(pfmemo);

  KEY(recid);

  // Unlike `soparacl`, this table declares no ONE_RECORD_PER, so a lookup by lf_nr or kd_nr must
  // not count on a single row.
  ORDER(by_lf_nr, lf_nr);
  ORDER(by_kd_nr, kd_nr);
};
REGISTER_TABLE(Clpflege);
