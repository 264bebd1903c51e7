#pragma once

#include "data/session.h"
#include "data/tables/stock/factor_fields.h"
#include "stock/rules/stock_kinds.h"

// From the purchase price to the net and the sale price. A "line" is the supplier's line of an item, or the group of
// an article that is stocked by quantity.

namespace stock {

/// The purchase price less the supplier's bonus in percent.
Decimal netPrice(Decimal purchase, Decimal bonus);

/// The factor row of exactly this supplier and line.
Condition isFactorOf(const Stock& stock, const QString& supplier, const QString& line);
/// A factor row that is not stored yet, with the shop's defaults for that stock.
Row<FactorFields> newFactor(const Stock& stock, const QString& supplier, const QString& line);
/// The line's factor, else the supplier's without a line, else the shop's defaults.
Row<FactorFields> factorFor(const Session& session, const Stock& stock, const QString& supplier, const QString& line);

/// "LISTE1" to "LISTE5".
QStringList priceListNames();
/// A typed factor as it is stored; a Refusal when it is neither a number nor the name of a price list.
QString checkedFactor(const QString& typed);

/// Purchase price times factor, or the price of the list's first step that covers it; then the mark-up is added.
/// Above the last step, that step's ratio holds. 0 without a purchase price or a factor.
Decimal salePrice(const Session& session, const Row<FactorFields>& factor, Decimal purchase);

}  // namespace stock
