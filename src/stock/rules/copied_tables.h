#pragma once

#include "data/session.h"
#include "stock/rules/stock_kinds.h"

namespace stock {

/// A table of that name with the stock's fields and orders and the further fields, such as a transfer list or a stock
/// count; made, or completed when it lacks a field. Its rows are copies, so it issues no keys. Call it outside a
/// transaction. `fill` stores the first rows, in a table that is made before its indexes are laid.
TablePtr tableLikeStock(Session& session, const Stock& stock, const QString& name,
                        const std::vector<FieldInfo>& further = {},
                        const std::function<void(const TablePtr&)>& fill = {});

}  // namespace stock
