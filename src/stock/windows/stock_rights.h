#pragma once

#include "data/tables/stock/stock_kind.h"

namespace stock {

/// Whether the user may see a stock, whose page of the stock desk has a right of its own: asked by every window that
/// shows a stock's articles, and held by the open stock desk while it shows that stock, through which they are
/// reached anyway.
bool mayShowStock(StockKind kind);

}  // namespace stock
