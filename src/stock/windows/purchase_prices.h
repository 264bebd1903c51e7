#pragma once

#include "frame/controls/grid_column.h"
#include "frame/controls/text_box.h"

// Purchase prices are for those who hold the right "bonitat": where it is free, or in superuser mode. A list would
// otherwise ask it every time it is shown, so it asks nothing, and leaves the prices out for everybody else.

namespace stock {

bool showsPurchasePrices();
/// A purchase price of a stock, a label queue, a count or a delivery note, the net one included.
bool isPurchasePrice(const FieldInfo& field);
/// The columns without those of purchase prices, unless they are shown.
std::vector<GridColumn> guardingPurchasePrices(std::vector<GridColumn> columns);
/// A box of a purchase price takes what is typed, and shows it only to those who may see it.
TextBox* guardingPurchasePrice(TextBox* box);

}  // namespace stock
