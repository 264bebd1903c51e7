#pragma once

#include "data/session.h"

// The register's turnover: its lines without insurers' shares and what only moves money.

namespace money {

/// Amounts by month, from 1; a month without lines is missing.
using Months = std::map<int, Decimal>;
/// The months of several years, or of several branches.
using MonthSeries = std::map<qint64, Months>;

/// Branch 0 stands for all.
Decimal turnover(const Session& session, Period period, qint64 branch);
MonthSeries turnoverByYear(const Session& session, int firstYear, qint64 branch);
MonthSeries turnoverByBranch(const Session& session, int year);

/// Each month with the sum of the year up to it.
Months runningTotals(const Months& months);
/// By how many percent a value lies above another; nothing when that is 0.
std::optional<Decimal> growthInPercent(Decimal value, Decimal base);
/// The growth of the running total, for the months that both years have.
Months growthOver(const Months& previous, const Months& current);

struct BranchCounts {
  FIELDS(BranchCounts);
  INT_FIELD(fil_nr, 3);
  TEXT_FIELD(kurzname, 15);
  INT_FIELD(customers, 10);
  INT_FIELD(spectacles, 10);
  INT_FIELD(lenses, 10);
  INT_FIELD(hearingaids, 10);
};
/// The customers and the orders of each kind, for every branch that has a short name.
Rows<BranchCounts> countsByBranch(const Session& session);

}  // namespace money
