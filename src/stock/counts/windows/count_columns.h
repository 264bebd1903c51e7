#pragma once

#include "frame/controls/grid_column.h"
#include "stock/rules/stock_kinds.h"

namespace stock {

/// The columns of counted and missing articles.
std::vector<GridColumn> countColumns(const Stock& stock);

}  // namespace stock
