#pragma once

#include "data/table.h"

/// The days removed from a series of appointments.
struct Loschtermine {
  TABLE(Loschtermine, "loschtermine");
  TEXT_FIELD(termin_nr, 10);
  DATE_FIELD(loschdat);

  ORDER(by_termin_nr, termin_nr, loschdat);
};
REGISTER_TABLE(Loschtermine);
