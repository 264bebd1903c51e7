#include "money/closing/windows/closing_steps.h"

#include "frame/printing/print.h"
#include "money/closing/rules/closing_report.h"
#include "money/exports/rules/closing_export.h"
#include "money/windows/follow_ups.h"
#include "money/windows/repeatable.h"

namespace money {
namespace {

/// Runs a step that follows the stored closing until it succeeds or the user gives it up. The step tells why it failed.
void afterClosing(const ClosedDay& day, const QString& failure, const std::function<bool()>& step) {
  repeatable(QString("Der Tagesabschluss Nr. %1 ist gespeichert.\n").arg(day.number) + failure, step);
}

void handOn(Session& session, const Row<Repolist>& report, const ClosingSheet& sheet, const ClosedDay& day) {
  finishClosing(session, report, sheet, day);
  if (exportsClosings()) {
    afterClosing(day, "Er wurde nicht an die Buchhaltung übergeben.",
                 [&] { return guarded([&] { exportClosing(session, day.number, day.takings.day); }); });
  }
}

}  // namespace

bool runClosing(Session& session, const ClosingRequest& request) {
  const auto report = closingReportEntry("LOS");
  if (!report) return false;
  const ClosingSettings settings = closingSettings();
  const Closing closing = closeDays(session, settings, request);
  if (!closing.warning.isEmpty()) waitwindow(closing.warning);
  for (const ClosedDay& day : closing.days) handOn(session, *report, closing.sheet, day);
  finishClosingSms(session);
  return true;
}

bool reprintClosings(const Session& session, const ClosingSheet& sheet) {
  const auto report = closingReportEntry("RLOS");
  if (!report) return false;
  for (const ClosingDay& day : sheet.days)
    repeatable("Der Bericht wurde nicht gedruckt.",
               [&] { return printClosingReport(session, *report, sheet, {day}) == Outcome::Printed; });
  return true;
}

}  // namespace money
