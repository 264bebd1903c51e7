#pragma once

#include "data/session.h"
#include "data/tables/orders/side.h"
#include "data/tables/stock/item_stock.h"

// Frames go from the stock into a pair of the session's current spectacle order and back. Stock and order are stored
// together; what else is pending in the order stays so.

namespace optics {

/// Sells a stock frame with the pair: text, price, stock data and centration record. A Refusal when another
/// workstation was quicker. A frame that the pair held goes back into stock. `barcode` is added to the text.
void fsgnumhol(Session& session, Pair pair, const Row<ItemStock>& frame, const QString& barcode = {});
/// The same by the digits of an article number or barcode.
void fsgnumhol(Session& session, Pair pair, const QString& digits);

struct FrameReturn {
  /// The order keeps the frame's description and price.
  bool keepsData = false;
  bool queuesLabel = false;
};
/// Takes the pair's frame out, and back into stock when it came from there.
void fassdelete(Session& session, Pair pair, FrameReturn how);

}  // namespace optics
