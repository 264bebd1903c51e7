#pragma once

#include "frame/controls/grid_column.h"
#include "stock/rules/stock_kinds.h"

namespace stock {

/// The columns of counted and missing articles. A cell is editable where `editable` says so for its field, and
/// `edited` follows every change.
std::vector<GridColumn> countColumns(const Stock& stock, std::function<bool(const FieldInfo&)> editable = {},
                                     std::function<void()> edited = {});

}  // namespace stock
