#pragma once

#include "data/table.h"

/// The catalogue files of the hearing-aid makers.
struct Hgnamen {
  TABLE(Hgnamen, "hgnamen");
  TEXT_FIELD(lief_lang, 30);  // `firmen.kurzname`
  TEXT_FIELD(lief_kurz, 10);
  TEXT_FIELD(lief_marke, 30);  // make
  TEXT_FIELD(upfilename, 100);

  ORDER(by_lief_kurz, lief_kurz);
};
REGISTER_TABLE(Hgnamen);
