/*
 * Prints the report of a register closing and finishes what the stored closing still owes. A
 * report entry is looked up first; its data is then built inside a guard, so an error there
 * becomes a Failed result instead of leaving the function as an exception. printReportOf puts that
 * attempt in a loop which the user can leave. The closing is already stored when these steps run,
 * so the messages say that it is kept and only what follows it is open.
 */
#include "money/windows/follow_ups.h"

#include "core/settings.h"
#include "data/database.h"
#include "frame/dialogs/window_user.h"
#include "frame/error_handler.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "money/closing/rules/closing_report.h"
#include "money/exports/rules/closing_export.h"
#include "money/rules/fiscal_program.h"
#include "money/windows/repeatable.h"

namespace money {

PrintResult printOrOffer(const Report& report) { return print(report, Destination::printer()); }

std::optional<Row<Repolist>> closingReportEntry(const QString& printtype) {
  const auto report = findReport(ReportKey{"", "PCKA", printtype});
  // An entry whose layout does not exist is treated like a missing entry, so a returned row has a
  // layout to print with.
  if (report && layoutExists((*report)[Repolist::cdosname])) return report;
  warn(REPORTNOTFOUND_LOC);
  return std::nullopt;
}

PrintResult printClosingReport(const Row<Repolist>& entry, const std::function<ReportData()>& data) {
  Report report;
  if (!guarded([&] { report = reportOf(entry, data()); })) return {PrintOutcome::Failed};
  if (oSettings.repedit != 1) return printOrOffer(report);
  editLayout(report);
  // Opening the layout counts as Printed, although nothing is sent to the printer here.
  return {PrintOutcome::Printed};
}

PrintResult printClosingReport(const Session& session, const Row<Repolist>& entry, const ClosingSheet& sheet,
                               const ClosedDay& day) {
  // The lambda holds references to the arguments; it is run before this call returns, while they
  // still exist.
  return printClosingReport(entry, [&] { return closingReport(session, sheet, day); });
}

StepResult printReportOf(const Row<Repolist>& entry, const std::function<ReportData()>& data, qint64 number) {
  StepResult printed;
  repeatable(QString("Der Tagesabschluss Nr. %1 ist gespeichert.\nDer Bericht wurde nicht gedruckt.").arg(number), [&] {
    // Each attempt calls `data` again and overwrites `printed`, so after a skip the caller gets
    // the result of the last failed attempt.
    printed = asStep(printClosingReport(entry, data));
    return printed.state == StepState::Done;
  });
  return printed;
}

void finishClosing(Session& session, const ClosedDay& day) {
  const outbox::User user = windowUser();
  const outbox::Ran ran = outbox::finish(session, day.owed, {.user = user});
  // A report whose printout could not be recorded is asked about by the next start, which then hands the closing
  // over: handed over now, its hand-over would be asked about too.
  if (handsOver() && !ran.recorded && ran.reached == 1)
    user.tell("Der Tagesabschluss ist noch nicht an das Fiskalprogramm übergeben; das bietet der nächste Start an.");
}

messaging::StaffSmsTold closingSmsTold() {
  return {"der Tagesabschluss ist gespeichert",
          "Der Tagesabschluss ist gespeichert; die SMS werden beim nächsten Start der Kasse oder mit dem nächsten "
          "Tagesabschluss an diesem Arbeitsplatz gesendet."};
}

void finishClosingSms(Session& session) {
  guarded([&] { messaging::sendStaffSms(session, messaging::SmsService::Pool, closingSmsTold(), windowUser()); });
}

}  // namespace money
