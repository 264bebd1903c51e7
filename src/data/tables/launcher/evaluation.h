#pragma once

#include "data/table.h"

/// The months for which the monthly routine has run.
struct Evaluation {
  TABLE(Evaluation, "evaluation");
  INT_FIELD(jahr, 4);
  INT_FIELD(monat, 2);

  ORDER(by_jahr, jahr, monat);
};
REGISTER_TABLE(Evaluation);
