#pragma once

#include "money/register/rules/receipt.h"

namespace money {

/// Sets the status of the order's unbilled claims and empties its slots, remembering how both stood before the receipt.
void bookHandOver(Session& session, OrderRef order, const HandOver& handOver, const QString& bonnum);
/// Puts them back. A claim that has been billed or given another status since, and a pair that is listed again, stay.
void takeBackHandOver(Session& session, OrderRef order, const QString& bonnum);

}  // namespace money
