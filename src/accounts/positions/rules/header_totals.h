#pragma once

#include "accounts/positions/rules/positions.h"

namespace accounts {

/// The order's eight price lines as its positions of the free types sum them up. `positions` are all of the order.
std::vector<Assignment> headerTotals(const Session& session, OrderRef order, const Rows<Konto>& positions);
/// Sums up the order's positions of the free types in its eight price lines and stores them. `positions` are all of
/// the order, read in the caller's transaction with its positions locked (`lockPositions`). A window that shows the
/// order reads it again.
void writeHeaderTotals(Session& session, OrderRef order, const Rows<Konto>& positions);
/// Stores the price lines in the order's row of `chargesTable`, held in the caller's transaction.
void storeHeaderTotals(Session& session, OrderRef order, const std::vector<Assignment>& totals);

/// Keeps one entry in the device history for each hearing-technology article among the positions.
void noteHearingTechnology(Session& session, const Rows<Konto>& positions);

}  // namespace accounts
