#pragma once

#include "data/table.h"

/// The values offered for an ear mould, by laboratory. A laboratory's rows follow each other; each cell holds a value,
/// "<:>" and a hint. The rows of "STANDARD" serve every laboratory that has none.
struct Otopref {
  TABLE(Otopref, "otopref");
  TEXT_FIELD(liefer, 30);  // laboratory
  TEXT_FIELD(ogruppe, 80);
  TEXT_FIELD(oart, 80);  // kind
  TEXT_FIELD(oform, 80);
  TEXT_FIELD(omat, 80);  // material
  TEXT_FIELD(ozusatz, 80);  // extra
  TEXT_FIELD(ofarbe, 80);
  TEXT_FIELD(ovent, 80);  // venting
  TEXT_FIELD(ohorn, 80);
  TEXT_FIELD(ooberfl, 80);  // surface
  TEXT_FIELD(ozapfl, 80);  // canal length
  TEXT_FIELD(ocersch, 80);  // cerumen protection
  TEXT_FIELD(oschall, 80);  // sound tube
  TEXT_FIELD(oglitter, 80);
  TEXT_FIELD(omuster, 80);  // pattern
  TEXT_FIELD(ohoerer, 80);  // receiver

  ORDER(by_liefer, liefer);
};
REGISTER_TABLE(Otopref);
