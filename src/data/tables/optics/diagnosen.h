#pragma once

#include "data/table.h"

/// The diagnoses whose codes make up a customer's indications.
struct Diagnosen {
  TABLE(Diagnosen, "diagnosen");
  TEXT_FIELD(kurzbez, 10);  // code
  TEXT_FIELD(text, 100);
};
REGISTER_TABLE(Diagnosen);
