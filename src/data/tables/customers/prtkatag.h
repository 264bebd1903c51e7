#pragma once

#include "data/table.h"

/// The question catalogue of the anamnesis.
struct Prtkatag {
  TABLE(Prtkatag, "prtkatag");
  INT_FIELD(anlf_nr, 10);  // running number
  TEXT_FIELD(kategorie, 60);  // questionnaire
  TEXT_FIELD(bez, 254);  // question
  BOOL_FIELD(lbez);
  INT_FIELD(orderart, 1);  // 1 to 3 order kind, 0 and 4 general
  INT_FIELD(katsort, 4);  // place of the questionnaire
  INT_FIELD(fragsort, 4);  // place of the question

  KEY(anlf_nr);

  ORDER(by_kategorie, kategorie, fragsort);
};
REGISTER_TABLE(Prtkatag);
