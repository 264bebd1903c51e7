#pragma once

#include "data/table.h"

/// How far the installer has taken over each delivered file of rows. What the shop then changes or deletes stays so.
struct Delivered {
  TABLE(Delivered, "delivered");
  BOOL_FIELD(sample);  // a file of the sample shop
  TEXT_FIELD(source, 200);  // its path within the delivery
  INT_FIELD(taken, 10);  // number of its leading rows
};
REGISTER_TABLE(Delivered);
