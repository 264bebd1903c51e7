#pragma once

#include "data/session.h"
#include "frame/ui.h"
#include "stock/rules/stock_kinds.h"

// What the forms of all stocks have in common.

namespace stock {

/// A supplier's short name, with a pick list of those who deliver such goods.
TextBox* supplierBox(Session& session, const Stock& stock, const AnyCursor& article, const FieldInfo& field);

/// Purchase price, bonus, net and sale price of an item or of an article stocked by quantity, and the way to its
/// factor. A new purchase price sets the sale price; the net price follows only when the bonus field is left.
QWidget* priceGroup(Session& session, const Stock& stock, const AnyCursor& article);

/// Opens the price factor of the article's supplier and line.
void editFactor(const Stock& stock, const Record& article);

}  // namespace stock
