#include "money/windows/follow_ups.h"

#include "core/settings.h"
#include "data/database.h"
#include "frame/dialogs/receiver_wait.h"
#include "frame/error_handler.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "messaging/dispatch/rules/staff_sms.h"
#include "money/closing/rules/closing_report.h"
#include "money/exports/rules/closing_export.h"
#include "money/rules/fiscal_program.h"
#include "money/windows/repeatable.h"

namespace money {

void settleAsDone(Session& session, const outbox::Job& job, const QString& what) {
  if (outbox::settle(session, job, {StepState::Done}) == outbox::Settling::Unrecorded)
    warn(what + " " + outbox::nextStartText(StepState::Done));
}

PrintResult printOrOffer(const Report& report) { return print(report, Destination::printer()); }

outbox::User deskUser() {
  return {paraclass, [](const QString& text) { warn(text); }, &receiverWaitWindow()};
}

std::optional<Row<Repolist>> closingReportEntry(const QString& printtype) {
  const auto report = findReport(ReportKey{"", "PCKA", printtype});
  if (report && layoutExists((*report)[Repolist::cdosname])) return report;
  warn(REPORTNOTFOUND_LOC);
  return std::nullopt;
}

PrintResult printClosingReport(const Session& session, const Row<Repolist>& entry, const ClosingSheet& sheet,
                               const ClosedDay& day) {
  Report report;
  if (!guarded([&] { report = reportOf(entry, closingReport(session, sheet, day)); })) return {PrintOutcome::Failed};
  if (oSettings.repedit != 1) return printOrOffer(report);
  editLayout(report);
  return {PrintOutcome::Printed};
}

StepResult printReportOf(const Session& session, const Row<Repolist>& entry, const ClosingSheet& sheet,
                         const ClosedDay& day) {
  StepResult printed;
  repeatable(QString("Der Tagesabschluss Nr. %1 ist gespeichert.\nDer Bericht wurde nicht gedruckt.").arg(day.number),
             [&] {
               printed = asStep(printClosingReport(session, entry, sheet, day));
               return printed.state == StepState::Done;
             });
  return printed;
}

void finishClosing(Session& session, const Row<Repolist>& report, const ClosingSheet& sheet, const ClosedDay& day) {
  const QString number = QString::number(day.number);
  const outbox::User user = deskUser();
  const outbox::Job owedReport = closingReportJob(number, day.kabuchnr);
  const StepResult printed = outbox::finishWith(session, owedReport, printReportOf(session, report, sheet, day), user);
  if (handsOver()) {
    // A report printed whose printout could not be recorded is asked about by the next start, which then hands the
    // closing over: handed over now, its hand-over would be asked about too.
    bool waits = printed.state == StepState::Done;
    try {
      waits = waits && outbox::stillOwed(session, owedReport);
    } catch (const std::exception& error) {
      logDataNotice(QString::fromUtf8(error.what()));
    }
    if (waits) {
      user.tell("Der Tagesabschluss ist noch nicht an das Fiskalprogramm übergeben; das bietet der nächste Start an.");
    } else {
      (void)outbox::claimAndFinish(session, closingHandOverJob(number, day.kabuchnr), user);
    }
  }
  if (exportsClosings()) (void)outbox::claimAndFinish(session, closingExportJob(number, day.kabuchnr), user);
}

void finishClosingSms(Session& session) {
  // Without a connection for one, the others wait for the next chance too.
  guarded([&] {
    outbox::finishOwed(session, {messaging::staffSmsKind(messaging::SmsService::Pool).name}, deskUser(),
                       outbox::PutOff::AskAgain, {.atUnreachable = outbox::AtUnreachable::Stop});
  });
}

}  // namespace money
