#pragma once

#include "data/table.h"

/// An access right.
struct RightFields {
  FIELDS(RightFields);
  TEXT_FIELD(pwkurz, 20);  // the key that callers ask for
  TEXT_FIELD(pwbez, 80);  // name
  TEXT_FIELD(kategorie, 40);
  BOOL_FIELD(pwfrage);  // the right is asked; otherwise the function is free
  BOOL_FIELD(pwcheck);  // work flag while one employee's rights are edited

  ORDER(by_pwkurz, pwkurz);
};

/// The catalogue of access rights. A right's record number is its position in `employ.em_pwcode`, so rights are only
/// ever appended, up to 100.
struct Pwsource : RightFields {
  TABLE(Pwsource, "pwsource");
};
REGISTER_TABLE(Pwsource);
