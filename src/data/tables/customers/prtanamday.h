#pragma once

#include "data/tables/common/protocol_head.h"

/// The answers of an anamnesis, one for each question.
struct Prtanamday : ProtocolHead {
  TABLE(Prtanamday, "prtanamday");
  TEXT_FIELD(anama_nr, 10);
  TEXT_FIELD(anam_nr, 10);
  DATE_FIELD(wann);
  TEXT_FIELD(zeit, 8);
  TEXT_FIELD(bez, 254);  // question
  INT_FIELD(fragsort, 4);  // its place in the questionnaire
  MEMO_FIELD(bem_b);  // answer, or remark on both sides
  MEMO_FIELD(bem_r);
  MEMO_FIELD(bem_l);
  INT_FIELD(zustand_b, 1);  // rating 1 to 7 of both sides
  INT_FIELD(zustand_r, 1);
  INT_FIELD(zustand_l, 1);
  INT_FIELD(site, 1);  // 5: not printed
  BOOL_FIELD(trotzempty);  // listed even without a remark

  KEY(anama_nr);

  ORDER(by_anama_nr, anama_nr);
  ORDER(by_anam_nr, anam_nr);
  ORDER(by_kd_nr, kd_nr);
};
REGISTER_TABLE(Prtanamday);
