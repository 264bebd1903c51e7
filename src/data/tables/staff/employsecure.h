#pragma once

#include "data/table.h"

/// Rows that belong to an employee and are deleted with the employee.
struct Employsecure {
  TABLE(Employsecure, "employsecure");
  TEXT_FIELD(eskurz, 5);  // `employ.em_kurz`

  ORDER(by_eskurz, eskurz);
};
REGISTER_TABLE(Employsecure);
