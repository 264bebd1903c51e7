#pragma once

#include "data/table.h"

/// The streets offered by the street picker.
struct Strassen {
  TABLE(Strassen, "strassen");
  TEXT_FIELD(strasse, 50);

  ORDER(by_strasse, strasse);
};
REGISTER_TABLE(Strassen);
