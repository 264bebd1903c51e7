#pragma once

#include "frame/controls/grid_column.h"
#include "reports/general_list.h"
#include "stock/rules/stock_kinds.h"

namespace stock {

/// The columns of counted and missing articles, on screen and on paper.
std::vector<GridColumn> countColumns(const Stock& stock);
std::vector<ListColumn> countListColumns(const Stock& stock);

}  // namespace stock
