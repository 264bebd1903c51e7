#pragma once

#include "data/session.h"
#include "data/tables/stock/wgruppen.h"

namespace money {

/// Lets the cashier choose among the goods groups of a code, unless there is only one; with an empty code, or the
/// picker's arrow, among all.
std::optional<Row<Wgruppen>> chooseGoodsGroup(const Session& session, const QString& code);

}  // namespace money
