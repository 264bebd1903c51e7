#pragma once

#include "data/session.h"

// The billed claims summed per invoice: its number, its insurer and its billing branch.

namespace money {

/// A row of the statistics: one invoice, within a branch or a billing period when grouped by them. What is not
/// a key comes from the group's last claim.
struct ClaimInvoiceSum {
  FIELDS(ClaimInvoiceSum);
  TEXT_FIELD(rechnr, 10);
  TEXT_FIELD(kasse, 50);
  INT_FIELD(formular, 2);
  TEXT_FIELD(monat, 20);
  INT_FIELD(filiale, 3);
  TEXT_FIELD(kurzname, 15);  // of the branch, when grouped
  INT_FIELD(anzahl, 6);
  DECIMAL_FIELD(ntto, 14, 2);
  DECIMAL_FIELD(mwst, 14, 2);
  DECIMAL_FIELD(btto, 14, 2);
  DECIMAL_FIELD(selbst, 14, 2);
};

enum class StatisticsGroups { None = 1, Branches = 2, Periods = 3 };

struct StatisticsRange {
  int fromYear = 0;
  QString fromMonat;  // a billing period, "03_MÄRZ"
  int toYear = 0;
  QString toMonat;
  int formular = 0;  // 0: all
  bool byInvoiceNumber = false;  // else by insurer
  StatisticsGroups groups = StatisticsGroups::None;
};

/// The billed claims of the range. VAT is taken as 20 % of the net sum. Grouped, the rows of branches that are not in
/// `filialen` are left out.
Rows<ClaimInvoiceSum> billingStatistics(const Session& session, const StatisticsRange& range);
/// The list layout of a grouping.
QString statisticsLayout(StatisticsGroups groups);

}  // namespace money
