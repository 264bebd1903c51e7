#pragma once

#include "data/tables/stock/frame_article.h"

/// Frames entered from a delivery note that wait to be taken into the stock.
struct Importlager : FrameArticle {
  TABLE(Importlager, "importlager");
  INT_FIELD(filiale, 3);
  TEXT_FIELD(barcode, 30);  // as it was entered
  TEXT_FIELD(lager, 5);  // "FRAME" or "SUN"
};
REGISTER_TABLE(Importlager);
