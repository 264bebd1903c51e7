#pragma once

#include "data/row.h"
#include "data/tables/contactlenses/prtnachk.h"
#include "data/tables/orders/side.h"
#include "data/tables/stock/clager.h"

namespace contactlenses {

/// What a stock article gives the lens of one side of a fitting session, a control or a repurchase.
std::vector<Assignment> stockLens(const Row<Clager>& article, Side side);
/// What a repurchase takes of it besides: delivery note, batch, expiry, and the price of the side's pieces.
std::vector<Assignment> stockPurchase(const Row<Clager>& article, Side side, qint64 pieces);

}  // namespace contactlenses
