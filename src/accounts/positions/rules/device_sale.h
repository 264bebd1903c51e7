#pragma once

#include "data/session.h"
#include "data/tables/orders/side.h"
#include "data/tables/stock/hggeraet.h"

namespace accounts {

/// Marks the device on one side of a hearing-aid order as sold to its customer on its payment date, and answers it.
/// Nothing when the stock has no device of that serial number. A Refusal when it has been sold with another order; it
/// is to be called inside the transaction that stores the payment or the completion, which then stores nothing.
std::optional<Row<Hggeraet>> sellDevice(Session& session, const Record& order, Side side);

}  // namespace accounts
