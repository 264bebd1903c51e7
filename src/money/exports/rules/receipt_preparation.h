#pragma once

#include "money/exports/rules/fibu.h"

namespace money {

// The preparation for accounting rewrites receipt lines for good: goods group, VAT, purchase value and accounts.

/// Prepares the lines of all branches in a period, and answers them in stored order.
Rows<Bonstati> prepareReceiptLines(Session& session, Period period);
/// Prepares the lines of one daily closing, with the branch's own revenue accounts.
void setkontonummer(Session& session, qint64 closing);

}  // namespace money
