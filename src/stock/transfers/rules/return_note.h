#pragma once

#include "core/decimal.h"
#include "data/row.h"
#include "stock/rules/stock_kinds.h"

namespace stock {

/// A returned article as the delivery note to its supplier names it: with the purchase price, never the sale price.
struct ReturnLine {
  QString article;
  /// The number by which the supplier knows it, where the stock holds one.
  QString supplierNumber;
  qint64 pieces = 1;
  Decimal purchasePrice;
};

/// Of a row of a closed return list of the stock.
ReturnLine returnLine(const Stock& stock, const Record& row);

}  // namespace stock
