#pragma once

#include "frame/controls/grid_column.h"
#include "stock/rules/stock_kinds.h"

namespace stock {

/// The columns of counted and missing articles. A cell is editable where `editable` says so for its field, and
/// `edited` follows every change.
std::vector<GridColumn> countColumns(const Stock& stock, std::function<bool(const FieldInfo&)> editable = {},
                                     std::function<void()> edited = {});

/// A count as a heading names it: "Uhrenlager · Inventur Fil01 2026 01", its stock in the shop's words in place of the
/// stock table that ends the stored description.
QString countCaption(const Stock& stock, const QString& description);

}  // namespace stock
