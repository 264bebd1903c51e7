#pragma once

#include "data/table.h"

/// The palette of the colour categories: the n-th row holds category n - 1. A colour is red + 256 x green + 65536 x
/// blue.
struct Category {
  TABLE(Category, "category");
  INT_FIELD(catcolor, 10);  // customer panel
  INT_FIELD(catset, 10);  // default of catcolor
  INT_FIELD(catcolor1, 10);  // spectacles, pair 1
  INT_FIELD(catcolor2, 10);
  INT_FIELD(catcl1, 10);  // contact lenses, dioptres
  INT_FIELD(catcl2, 10);  // lens data
  INT_FIELD(cathg1, 10);  // audiogram
  INT_FIELD(cathg2, 10);  // hearing-aid data
};
REGISTER_TABLE(Category);
