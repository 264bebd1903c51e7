#pragma once

#include "data/tables/insurers/kadress.h"

/// The German list of insurers; where it exists, German shops use it in place of `kadress`.
struct Kadressd : Kadress {
  OPTIONAL_TABLE(Kadressd, "kadressd");
};
REGISTER_TABLE(Kadressd);
