#pragma once

#include "money/closing/rules/closing.h"
#include "money/rules/owed_jobs.h"
#include "reports/report_data.h"

namespace money {

/// What a day's report prints beyond its lines, of the sheet that closed it.
ClosingFigures closingFigures(const ClosingSheet& sheet, const ClosingDay& day);
/// What the closing report of one day prints: its lines, read here, with its figures. A day without a number is a
/// reprint, which covers all its lines. A Refusal where there are none.
ReportData closingReport(const Session& session, const ClosingFigures& figures, qint64 number, const QString& kabuchnr);
/// The same of the sheet that closes the day.
ReportData closingReport(const Session& session, const ClosingSheet& sheet, const ClosedDay& day);
/// "LOSUNG 1235 24.12.2026".
QString closingSmsText(Decimal total);

}  // namespace money
