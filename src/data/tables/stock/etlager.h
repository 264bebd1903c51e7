#pragma once

#include "data/tables/stock/frame_article.h"
#include "data/tables/stock/label_queue.h"

/// Labels of frames and sunglasses.
struct Etlager : LabelQueue, FrameArticle {
  TABLE(Etlager, "etlager");
};
REGISTER_TABLE(Etlager);
