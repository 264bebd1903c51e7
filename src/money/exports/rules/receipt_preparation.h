#pragma once

#include "money/exports/rules/fibu.h"

namespace money {

// The preparation for accounting rewrites receipt lines for good: goods group, VAT, purchase value and accounts.

/// Prepares the lines of all branches in a period, and answers them in stored order. A line of a group without a rate
/// of its own, or free of VAT, gets the group's rate.
Rows<Bonstati> prepareReceiptLines(Session& session, Period period, const VatRates& rates);
/// Prepares the lines of one daily closing, with the branch's own revenue accounts.
void setkontonummer(Session& session, qint64 closing, const VatRates& rates);

}  // namespace money
