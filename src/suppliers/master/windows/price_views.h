#pragma once

#include "data/session.h"
#include "frame/controls/grid.h"

// The tables of terms and prices that the supplier window shows in place of a supplier.

namespace suppliers {

/// The bonus rates of all suppliers.
Grid* bonusView(Session& session);
/// The price factors of frames or sunglasses, and how well the current line sells from `stock`.
QWidget* lineFactorView(Session& session, const TablePtr& factors, const TablePtr& stock);
/// The price factors of further goods; a change is stored at once.
Grid* furtherFactorView(Session& session);
/// The sale prices for each purchase price, only to be read.
Grid* priceLadderView(Session& session);

}  // namespace suppliers
