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
  /// The supplier's delivery note that brought it, "LS-8850 vom 17.10.2025", where the stock keeps one.
  QString deliveryNote;
};

/// Of a row of a closed return list of the stock.
ReturnLine returnLine(const Stock& stock, const Record& row);

}  // namespace stock
