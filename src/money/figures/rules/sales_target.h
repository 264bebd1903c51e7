#pragma once

#include "data/session.h"

namespace money {

/// What the sales analysis covers, around a chosen month.
enum class TargetSpan { Month = 1, Quarter, YearSoFar, Year };

inline bool coversYear(TargetSpan span) { return span >= TargetSpan::YearSoFar; }
Period periodOf(TargetSpan span, QDate month);
/// Monday to Saturday.
int workingDays(Period period);

struct SalesTarget {
  /// Else the base is the turnover of one year earlier, as it is for every whole year.
  bool byValue = true;
  Decimal perMonth = 0;
  /// Added to the base.
  Decimal percent = 0;
};

struct SalesFigures {
  Decimal turnover, yearBefore, base, target;
};

/// Branch 0 stands for all.
SalesFigures salesFigures(const Session& session, TargetSpan span, QDate month, qint64 branch,
                          const SalesTarget& target);

}  // namespace money
