#pragma once

#include "data/table.h"

/// Pictures that the hearing reports print, one in each row.
struct Bitmapdata {
  TABLE(Bitmapdata, "bitmapdata");
  BLOB_FIELD(media);
};
REGISTER_TABLE(Bitmapdata);
