#pragma once

#include "data/session.h"
#include "data/tables/optics/fsgdaten.h"
#include "data/tables/orders/auffssg.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/side.h"
#include "data/tables/stock/item_stock.h"

// Keeps `fsgdaten`, the centration record of a pair, in step with its spectacle order.

namespace optics {

/// Names the stock frame that `frames`, the order's row, holds in the pair's record, which is made when it is missing,
/// with the distances and fitting heights of `order` as its window shows it. Shape, distances and fitting heights of
/// an existing one stay.
void noteFrameForCentration(Session& session, Pair pair, const Row<Auftrag>& order, const Row<Auffssg>& frames,
                            const Row<ItemStock>& frame);

enum class CentrationCopy { FromOrder = 1, IntoOrder = 2 };
/// Keeps the pair's record in step with `shown`, the order as its window shows it, and `frames`, its row of frames:
/// from the order, the record takes its pupillary distances and fitting heights and is stored. A missing record is made
/// from the order, with a rectangle as its shape. Answers the order's distances and fitting heights as the record
/// has them, which a window takes into the order for `IntoOrder`.
std::vector<Assignment> fsgcompare(Session& session, Pair pair, const Row<Auftrag>& shown, const Row<Auffssg>& frames,
                                   CentrationCopy direction = CentrationCopy::FromOrder);

/// Stores the new record that a window shows, but only while the pair has none: else nothing is stored and a
/// ConflictError names the record that another workstation has stored meanwhile, which the window then shows.
void storeNewCentration(Session& session, const Cursor<Fsgdaten>& record);

}  // namespace optics
