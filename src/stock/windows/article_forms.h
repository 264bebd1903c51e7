#pragma once

#include "data/session.h"
#include "stock/rules/stock_kinds.h"

class QWidget;

// The input fields of an article, bound to the current record of a cursor.

namespace stock {

/// A frame, a pair of sunglasses, a piece of jewellery or a watch: a row of the stock or of `importlager`.
QWidget* itemForm(Session& session, const Stock& stock, const AnyCursor& item);
QWidget* goodsForm(Session& session, const Stock& stock, const AnyCursor& goods);
QWidget* deviceForm(Session& session, const Stock& stock, const AnyCursor& device);

}  // namespace stock
