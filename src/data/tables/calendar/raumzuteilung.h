#pragma once

#include "data/table.h"

/// The working hours of a room, one start and one end from Monday to Saturday.
struct Raumzuteilung {
  TABLE(Raumzuteilung, "raumzuteilung");
  TEXT_FIELD(raum, 40);
  TEXT_FIELD(monvon, 5);  // hh:mm
  TEXT_FIELD(monbis, 5);
  TEXT_FIELD(tuevon, 5);
  TEXT_FIELD(tuebis, 5);
  TEXT_FIELD(wedvon, 5);
  TEXT_FIELD(wedbis, 5);
  TEXT_FIELD(thuvon, 5);
  TEXT_FIELD(thubis, 5);
  TEXT_FIELD(frivon, 5);
  TEXT_FIELD(fribis, 5);
  TEXT_FIELD(satvon, 5);
  TEXT_FIELD(satbis, 5);

  ORDER(by_raum, raum);
  ONE_RECORD_PER(raum);
};
REGISTER_TABLE(Raumzuteilung);
