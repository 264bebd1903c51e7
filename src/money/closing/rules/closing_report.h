#pragma once

#include "money/closing/rules/closing.h"
#include "reports/report_data.h"

namespace money {

/// What the closing report of one day prints. A day without a number is a reprint, which covers all its lines.
ReportData closingReport(const Session& session, const ClosingSheet& sheet, const ClosedDay& day);
/// "LOSUNG 1235 24.12.2026".
QString closingSmsText(Decimal total);

}  // namespace money
