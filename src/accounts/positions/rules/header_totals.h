#pragma once

#include "accounts/positions/rules/positions.h"

namespace accounts {

/// The order's eight price lines as its positions of the free types sum them up. `positions` are all of the order.
std::vector<Assignment> headerTotals(const Session& session, OrderRef order, const Rows<Konto>& positions);
/// Sums up the order's positions of the free types in its eight price lines. `positions` are all of
/// the order. The lines of a stored order are stored at once, those of a new one stay pending in the session.
void writeHeaderTotals(Session& session, OrderRef order, const Rows<Konto>& positions);

/// Keeps one entry in the device history for each hearing-technology article among the positions.
void noteHearingTechnology(Session& session, const Rows<Konto>& positions);

}  // namespace accounts
