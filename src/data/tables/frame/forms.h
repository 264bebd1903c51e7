#pragma once

#include "data/table.h"

/// The windows and containers whose field labels come from `formlabel`.
struct Forms {
  TABLE(Forms, "forms");
  TEXT_FIELD(formname, 30);  // in upper case
  INT_FIELD(definition, 2);  // 10 for containers
  TEXT_FIELD(deftext, 20);  // "CONTAINER" for containers
  TEXT_FIELD(art, 20);
  TEXT_FIELD(helppdf, 40);
  TEXT_FIELD(runtime, 10);
  INT_FIELD(showempty, 1);  // above 0: labels and empty lists stay visible while the container is not active

  ORDER(by_formname, formname);
};
REGISTER_TABLE(Forms);
