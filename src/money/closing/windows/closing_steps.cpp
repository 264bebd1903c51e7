/*
 * Carries out a closing or a reprint for the closing window. Both functions look up their report
 * entry first, so runClosing() closes no day when the report is missing.
 */
#include "money/closing/windows/closing_steps.h"

#include "frame/printing/print.h"
#include "money/closing/rules/closing_report.h"
#include "money/windows/follow_ups.h"
#include "money/windows/repeatable.h"

namespace money {

bool runClosing(Session& session, const ClosingRequest& request) {
  const auto report = closingReportEntry("LOS");
  if (!report) return false;
  const ClosingSettings settings = closingSettings();
  const Closing closing = closeDays(session, settings, request);
  // The days have already been through closeDays() here, so a warning does not stop the follow-up
  // steps, and the result is still true.
  if (!closing.warning.isEmpty()) waitwindow(closing.warning);
  for (const ClosedDay& day : closing.days) finishClosing(session, day);
  finishClosingSms(session);
  return true;
}

bool reprintClosings(const Session& session, const ClosingSheet& sheet) {
  const auto report = closingReportEntry("RLOS");
  if (!report) return false;
  for (const ClosingDay& day : sheet.days)
    repeatable("Der Bericht wurde nicht gedruckt.",
               [&] { return printClosingReport(session, *report, sheet, {day}).printed(); });
  return true;
}

}  // namespace money
