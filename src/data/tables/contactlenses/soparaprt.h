#pragma once

#include "data/tables/contactlenses/special_options.h"

/// The special options of a fitting session's lenses.
struct Soparaprt : SpecialOptions {
  TABLE(Soparaprt, "soparaprt");
  INT_FIELD(anpday_nr, 10);

  ORDER(by_anpday_nr, anpday_nr, seite);
  ONE_RECORD_PER(anpday_nr, seite);
};
REGISTER_TABLE(Soparaprt);
