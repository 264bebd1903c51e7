#pragma once

#include "data/table.h"

/// The selection lists of the contact-lens business, laid out like `popdat`.
struct Clpopdat {
  TABLE(Clpopdat, "clpopdat");
  TEXT_FIELD(subjempf, 100);  // findings: subjective sensation
  TEXT_FIELD(aussenauge, 100);  // outer eye
  TEXT_FIELD(hornhaut, 100);  // cornea
  TEXT_FIELD(bindehaut, 100);  // conjunctiva
  TEXT_FIELD(linsensitz, 100);  // lens fit

  TEXT_FIELD(lettertxt, 100);  // letter services
  TEXT_FIELD(lettekurz, 10);  // their short code

  TEXT_FIELD(aboname, 60);  // subscription names
};
REGISTER_TABLE(Clpopdat);
