#pragma once

#include "data/table.h"

/// The saying of each day of the year, by record number.
struct Freude {
  TABLE(Freude, "freude");
  TEXT_FIELD(spruch, 254);
  TEXT_FIELD(autor, 60);
};
REGISTER_TABLE(Freude);
