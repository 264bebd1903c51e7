#pragma once

#include "frame/controls/grid_column.h"
#include "reports/general_list.h"
#include "stock/transfers/rules/list_tables.h"

// The columns in which the lines of transfer and return lists are shown and printed.

namespace stock {

std::vector<GridColumn> lineColumns(const Stock& stock, ListKind kind);
std::vector<ListColumn> printedColumns(const Stock& stock, ListKind kind);
/// The branch's name in lists, or "no data".
QString branchName(const Session& session, qint64 branch);
/// A target of a transfer: a branch's name, or a customer's name and number.
QString targetName(const Session& session, qint64 target);

}  // namespace stock
