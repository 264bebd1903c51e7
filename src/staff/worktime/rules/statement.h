#pragma once

#include "core/dates.h"
#include "data/row.h"
#include "data/tables/staff/timework.h"
#include "data/tables/staff/zeiterfass.h"

// The working-time statement: one employee's clocked times set against the work plan, day by day and interval by
// interval, with the rest times around free days. Clock times are texts "08,15"; hours come in clock notation
// (3.30) and in decimal hours (3.50). The hours' fields hold any day: a difference of minus 24 hours and the half
// hours of its breaks.

namespace staff {

struct Cursicht {
  FIELDS(Cursicht);
  TEXT_FIELD(hmitarb, 50);
  TEXT_FIELD(hkurz, 10);
  DATE_FIELD(hdatum);
  TEXT_FIELD(zeitvon, 10);  // "H0800"; empty without plan
  TEXT_FIELD(zeitbis, 10);
  DECIMAL_FIELD(dplstd, 6, 2);  // planned, clock notation
  DECIMAL_FIELD(dplstdh, 6, 2);  // planned, decimal hours
  TEXT_FIELD(hurlaub, 20);  // "freier Tag" on a day without plan and clock records
  TEXT_FIELD(hfeiertag, 20);
  DATETIME_FIELD(azvon);
  DATETIME_FIELD(azbis);
  INT_FIELD(vonbismin, 6);  // an open record gives down to -1439
  INT_FIELD(kalwoch, 4);
  TEXT_FIELD(verrvon, 8);  // counted start and end
  TEXT_FIELD(verrbis, 8);
  DECIMAL_FIELD(zverrstd, 6, 2);  // counted, clock notation
  INT_FIELD(abzugstd, 1);  // break deductions
  DECIMAL_FIELD(stddiffh, 6, 2);
  DECIMAL_FIELD(stddiffhp, 6, 2);
  DECIMAL_FIELD(stddiff, 6, 2);
  DECIMAL_FIELD(stddiffp, 6, 2);
  DATETIME_FIELD(freivon);  // on a free day: the end and the start of its rest
  DATETIME_FIELD(freibis);
  DATETIME_FIELD(rzvdienst);  // the end of the duty before
};

inline constexpr char freeDay[] = "freier Tag";

struct StatementRequest {
  QString name;
  QString code;
  Period days;
  /// Hours from which a break is deducted: 6, or 20 for some firms.
  int breakThreshold = 6;
  /// The decimal separator of the clock times.
  QString separator = ",";
};

/// The rows of the statement from the plan's and the clock's records of the employee; records of other employees and
/// days are ignored. The rows of each day come in plan order, then the further clock pairs.
Rows<Cursicht> workingTimeStatement(const StatementRequest& request, Rows<Timework> plan,
                                    const Rows<Zeiterfass>& clocked);

/// The planned intervals of a day plan, as "H0800" to "H1200".
std::vector<std::pair<QString, QString>> plannedIntervals(const Row<Timework>& plan);

}  // namespace staff
