#pragma once

#include "data/table.h"

/// The special options of one lens.
struct SpecialOptions {
  FIELDS(SpecialOptions);
  TEXT_FIELD(seite, 2);  // "RE" or "LI"
  MEMO_FIELD(options);
};
