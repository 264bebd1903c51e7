#pragma once

#include "money/register/rules/receipt.h"

namespace money {

/// Takes each line's pieces from the stock row that it names, if any, or with a negative quantity puts them back.
/// Goods that lie on the counter are sold even when the stock counts too few; a single piece is sold only once.
void bookStock(Session& session, const Rows<Bonstati>& lines);

}  // namespace money
