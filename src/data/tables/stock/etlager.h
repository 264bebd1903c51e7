#pragma once

#include "data/tables/stock/frame_fields.h"
#include "data/tables/stock/label_queue.h"

/// Labels of frames and sunglasses.
struct Etlager : LabelQueue, FrameFields {
  TABLE(Etlager, "etlager");
};
REGISTER_TABLE(Etlager);
