#pragma once

#include "data/session.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/side.h"
#include "data/tables/stock/item_stock.h"

// Frames go from the stock into a pair of a spectacle order and back. Stock and order are stored together, in the
// order's rows as they are stored; a window that shows the order reads them again afterwards, and what the user typed
// there and has not stored yet stays so.

namespace optics {

/// Sells a stock frame with the pair of the order that `shown` is, as its window shows it: text, price, stock data and
/// centration record, whose distances and fitting heights, where it is new, are those shown. A Refusal when another
/// workstation was quicker. The frame that the pair holds as stored goes back into stock. `barcode` is added to the
/// text.
void fsgnumhol(Session& session, Pair pair, const Row<Auftrag>& shown, const Row<ItemStock>& frame,
               const QString& barcode = {});
/// The same by the digits of an article number or barcode.
void fsgnumhol(Session& session, Pair pair, const Row<Auftrag>& shown, const QString& digits);

struct FrameReturn {
  /// The order keeps the frame's description and price.
  bool keepsData = false;
  bool queuesLabel = false;
};
/// Takes the pair's frame out of the order, and back into stock when it came from there.
void fassdelete(Session& session, Pair pair, qint64 lf_nr, FrameReturn how);

}  // namespace optics
