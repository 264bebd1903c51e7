#pragma once

#include "data/table.h"

/// The preset mailing concepts: up to ten letters or calls, each with its timing code and report.
struct Mkonzept {
  TABLE(Mkonzept, "mkonzept");
  INT_FIELD(art, 3);  // kind of concept
  TEXT_FIELD(mailnr, 10);  // number; with "LP" it repeats every year
  TEXT_FIELD(kurztext, 60);
  MEMO_FIELD(langtext);
  TEXT_FIELD(telma, 254);  // text of a telephone survey
  TEXT_FIELD(mail01, 80);
  TEXT_FIELD(mail02, 80);
  TEXT_FIELD(mail03, 80);
  TEXT_FIELD(mail04, 80);
  TEXT_FIELD(mail05, 80);
  TEXT_FIELD(mail06, 80);
  TEXT_FIELD(mail07, 80);
  TEXT_FIELD(mail08, 80);
  TEXT_FIELD(mail09, 80);
  TEXT_FIELD(mail10, 80);
  DECIMAL_FIELD(mail01dat, 5, 1);  // timing codes
  DECIMAL_FIELD(mail02dat, 5, 1);
  DECIMAL_FIELD(mail03dat, 5, 1);
  DECIMAL_FIELD(mail04dat, 5, 1);
  DECIMAL_FIELD(mail05dat, 5, 1);
  DECIMAL_FIELD(mail06dat, 5, 1);
  DECIMAL_FIELD(mail07dat, 5, 1);
  DECIMAL_FIELD(mail08dat, 5, 1);
  DECIMAL_FIELD(mail09dat, 5, 1);
  DECIMAL_FIELD(mail10dat, 5, 1);
  TEXT_FIELD(mailrep01, 60);  // reports
  TEXT_FIELD(mailrep02, 60);
  TEXT_FIELD(mailrep03, 60);
  TEXT_FIELD(mailrep04, 60);
  TEXT_FIELD(mailrep05, 60);
  TEXT_FIELD(mailrep06, 60);
  TEXT_FIELD(mailrep07, 60);
  TEXT_FIELD(mailrep08, 60);
  TEXT_FIELD(mailrep09, 60);
  TEXT_FIELD(mailrep10, 60);

  ORDER(by_art, art);
};
REGISTER_TABLE(Mkonzept);
