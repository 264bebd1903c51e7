#include "money/windows/follow_ups.h"

#include <set>
#include <tuple>

#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/money/buch.h"
#include "frame/error_handler.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "messaging/dispatch/rules/staff_sms.h"
#include "money/closing/rules/closing_report.h"
#include "money/exports/rules/closing_export.h"
#include "money/rules/fiscal_program.h"
#include "money/windows/repeatable.h"

namespace money {
namespace {

/// The steps in doubt that the user put off in this run, by workstation, step and subject.
using StepKey = std::tuple<QString, QString, QString>;
std::set<StepKey>& putOffSteps() {
  static std::set<StepKey> steps;
  return steps;
}
StepKey keyOf(const outbox::Job& job) { return {folders().workstation, job.kind, job.subject}; }

/// The program that a hand-over goes to, for the user.
struct Receiver {
  /// "an das Fiskalprogramm"
  QString to;
  /// Where the user looks whether it has it: "im Fiskalprogramm".
  QString in;
};
const Receiver fiscalProgram{"an das Fiskalprogramm", "im Fiskalprogramm"};
const Receiver accounting{"an die Buchhaltung", "in der Buchhaltung"};

struct HandOver {
  outbox::Job owed;
  /// What is handed over, for the user: "Der Tagesabschluss Nr. 55".
  QString subject;
  /// What the user reads when it fails.
  QString failure;
  std::function<StepResult()> receiver;
  Receiver program = fiscalProgram;
  /// How a failed one that the user skips is finished, told with the failure; empty for nothing more.
  QString skipped = {};
};

/// Hands a step over: claimed first unless it was begun with its action (`claimed`), and offered again until it is
/// done or given up. One that an earlier run began is asked of the user by name, since the receiving program may have
/// it; where the user put it off in this run, only if `putOff` says so.
void handOver(Session& session, const HandOver& step, bool claimed,
              const std::optional<outbox::Job>& done = std::nullopt, PutOff putOff = PutOff::AskAgain) {
  const QString handedOverText = step.subject + " ist " + step.program.to + " übergeben.";
  // Answers whether to hand it over (again), after the user has looked into the receiving program.
  const auto askUser = [&](const QString& cause) {
    const outbox::Answer answer = outbox::askAbout(
        session, step.owed,
        outbox::Doubt::again(step.subject + " wurde vielleicht schon " + step.program.to + " übergeben: " + cause +
                                 " Bitte sehen Sie " + step.program.in + " nach.",
                             "Jetzt übergeben", "Ist übergeben", "Später"),
        paraclass, [&](const QString& why) { warn(handedOverText + " " + why); });
    if (answer == outbox::Answer::Later) {
      putOffSteps().insert(keyOf(step.owed));
    } else {
      putOffSteps().erase(keyOf(step.owed));
    }
    return answer == outbox::Answer::Again;
  };
  if (step.owed.begun && putOff == PutOff::LeaveForTheRun && putOffSteps().contains(keyOf(step.owed))) return;
  if (step.owed.begun) {
    if (!askUser("die Übergabe wurde begonnen, aber nie als erledigt vermerkt.")) return;
  } else if (!claimed && !recorded(outbox::claim(session, step.owed, done), step.failure)) {
    return;
  }
  for (;;) {
    StepResult result;
    repeatable(step.skipped.isEmpty() ? step.failure : step.failure + " " + step.skipped, [&] {
      if (!guarded([&] { result = step.receiver(); })) result = {StepState::Refused};
      if (result.state == StepState::Refused && !result.why.isEmpty()) warn(result.why);
      return result.state != StepState::Refused;
    });
    if (result.state == StepState::Done) {
      recorded(outbox::settle(session, step.owed, result), handedOverText);
      return;
    }
    // Left begun, so that the next start asks again where the user does not decide now.
    if (result.state == StepState::InDoubt && askUser(result.why)) continue;
    if (result.state == StepState::Refused) recorded(outbox::settle(session, step.owed, result));
    return;
  }
}

HandOver entryHandOver(const outbox::Job& owed) {
  const QString number = owed.subject.trimmed();
  return {owed, "Die Buchung " + number,
          QString("Die Buchung %1 ist gespeichert, wurde aber nicht an das Fiskalprogramm übergeben.").arg(number),
          [subject = owed.subject] { return handOverCashBookEntry(subject); }};
}

/// Where a closing's hand-over that failed and was skipped is offered again (`finishOwedClosings`).
const QString closingSkipped =
    "Die Übergabe wird, wenn Sie sie überspringen, beim nächsten Start der Kasse oder des Tagesabschlusses wieder "
    "angeboten.";

HandOver closingHandOver(const outbox::Job& owed, qint64 number) {
  return {owed,
          QString("Der Tagesabschluss Nr. %1").arg(number),
          QString("Der Tagesabschluss Nr. %1 ist gespeichert.\nEr wurde nicht an das Fiskalprogramm übergeben.")
              .arg(number),
          [number, voucher = owed.payload] { return handOverClosing(number, voucher); },
          fiscalProgram,
          closingSkipped};
}

/// The closing's files for the accounting program, of the day that its receipt lines bear.
HandOver closingExport(Session& session, const outbox::Job& owed, qint64 number) {
  return {
      owed,
      QString("Der Tagesabschluss Nr. %1").arg(number),
      QString("Der Tagesabschluss Nr. %1 ist gespeichert.\nEr wurde nicht an die Buchhaltung übergeben.").arg(number),
      [&session, number] {
        const auto line = session.find<Bonstati>(Bonstati::losung == number);
        if (line) exportClosing(session, number, (*line)[Bonstati::datum]);
        return StepResult{StepState::Done};
      },
      accounting,
      closingSkipped};
}

/// The report of a stored closing: begun with the closing (`claimed`) or claimed here, and offered again until it is
/// printed or given up. One that an earlier run began is printed, if the user wants it, as a reprint. Answers whether
/// it is done, and leaves forgetting it to the caller.
bool printReport(Session& session, const outbox::Job& owed, bool claimed, const Row<Repolist>& report,
                 const ClosingSheet& sheet, const ClosedDay& day) {
  const QString stored = QString("Der Tagesabschluss Nr. %1 ist gespeichert.").arg(day.number);
  if (owed.begun) {
    const int answer = paraclass(stored +
                                     " Ob sein Bericht gedruckt wurde, ist nicht bekannt: sein Druck wurde begonnen, "
                                     "aber nie als erledigt vermerkt.",
                                 {"Nachdruck", "Nicht drucken"});
    if (answer == 2) return true;
    const auto reprint = answer == 1 ? closingReportEntry("RLOS") : std::nullopt;
    return reprint && asStep(printClosingReport(session, *reprint, sheet, day)).state == StepState::Done;
  }
  const QString failure = stored + "\nDer Bericht wurde nicht gedruckt.";
  if (!claimed && !recorded(outbox::claim(session, owed), failure)) return false;
  StepResult printed;
  repeatable(failure, [&] {
    printed = asStep(printClosingReport(session, report, sheet, day));
    return printed.state == StepState::Done;
  });
  if (printed.state != StepState::Done) recorded(outbox::settle(session, owed, printed));
  return printed.state == StepState::Done;
}

/// The closing's report, and then its hand-over, which is claimed in the commit that forgets the report.
void finishDay(Session& session, const Row<Repolist>& report, const ClosingSheet& sheet, const ClosedDay& day,
               const outbox::Job& owedReport, bool claimed) {
  const bool printed = printReport(session, owedReport, claimed, report, sheet, day);
  const QString done = QString("Der Bericht des Tagesabschlusses Nr. %1 ist gedruckt.").arg(day.number);
  if (!handsOver()) {
    if (printed) recorded(outbox::settle(session, owedReport, {StepState::Done}), done);
    return;
  }
  const outbox::Job owed = closingHandOverJob(owedReport.subject, day.kabuchnr);
  if (printed) {
    // The hand-over is not begun where its claim fails: it waits for the next start, which offers it.
    const StepResult claimed = outbox::claim(session, owed, owedReport);
    if (claimed.state == StepState::InDoubt)
      warn(done +
           " Das konnte in der Datenbank nicht vermerkt werden; der nächste Start fragt darum, ob es geschehen ist."
           "\nDer Tagesabschluss ist noch nicht an das Fiskalprogramm übergeben; das bietet der nächste Start an.");
    if (claimed.state == StepState::Done) handOver(session, closingHandOver(owed, day.number), true);
    return;
  }
  handOver(session, closingHandOver(owed, day.number), false);
}

}  // namespace

bool recorded(const StepResult& result, const QString& what) {
  if (result.state == StepState::InDoubt) warn(what.isEmpty() ? result.why : what + " " + result.why);
  return result.state == StepState::Done;
}

PrintResult printOrOffer(const Report& report) { return print(report, Destination::printer()); }

outbox::User deskUser() {
  return {paraclass, [](const QString& text) { warn(text); }};
}

void handOverEntry(Session& session, const QString& voucherNumber) {
  handOver(session, entryHandOver(cashBookHandOverJob(voucherNumber)), true);
}

void finishOwedEntries(Session& session, const std::vector<outbox::Job>& owed, PutOff putOff) {
  for (const outbox::Job& step : owed) {
    if (step.kind == kinds::cashBookHandOver) handOver(session, entryHandOver(step), false, std::nullopt, putOff);
  }
}

namespace {

enum class Voucher { Original, Copy };

/// The voucher of a stored entry, as the cash book's layout of its print type makes it, to the printer or, where the
/// setting `repedit` is 1, the screen. Answers what became of it; an entry that is gone has nothing to print.
PrintResult printEntryVoucher(const Session& session, const outbox::Job& job, Voucher voucher) {
  const auto entry = session.find<Buch>(Buch::belegnr == job.subject);
  if (!entry) return {PrintOutcome::Cancelled};
  return print(
      [&] {
        return reportOf(ReportKey{"", "BUCH", job.payload},
                        ReportData().set("rows", Rows<Buch>{*entry}).set("kopie", voucher == Voucher::Copy));
      },
      oSettings.repedit == 1 ? Destination::screen() : Destination::printer());
}

QString voucherName(const outbox::Job& job) { return job.payload == "AUSG" ? "Ausgabebeleg" : "Einnahmebeleg"; }

QString entryStored(const outbox::Job& job) { return "Die Buchung " + job.subject.trimmed() + " ist gespeichert"; }

}  // namespace

void printVoucher(Session& session, const outbox::Job& voucher) {
  const QString reprint =
      entryStored(voucher) + QString(
                                 ". Bitte nicht nochmals buchen, sondern den Beleg im Kassenbuch drucken: die Buchung "
                                 "und „%1“ wählen, dann „Drucken“.")
                                 .arg(voucherName(voucher));
  PrintResult printed;
  const bool ran = afterStored(reprint, [&] { printed = printEntryVoucher(session, voucher, Voucher::Original); });
  // The printout has told why it failed.
  if (ran && printed.outcome == PrintOutcome::Failed) warn(reprint);
  recorded(outbox::settle(session, voucher, asStep(printed)),
           printed.outcome == PrintOutcome::Failed ? QString() : "Der " + voucherName(voucher) + " ist gedruckt.");
}

void finishOwedVouchers(Session& session, const std::vector<outbox::Job>& owed) {
  for (const outbox::Job& voucher : owed) {
    if (voucher.kind != kinds::voucherPrintout) continue;
    const QString name = voucherName(voucher);
    const QString notPrinted = "Der " + name + " der Buchung " + voucher.subject.trimmed() + " wird nicht gedruckt.";
    if (voucher.begun) {
      // The printer may have it: a kill, or a failure to record it, left its end unknown.
      const outbox::Answer answer = outbox::askAbout(
          session, voucher,
          outbox::Doubt::again(entryStored(voucher) + ". Ob ihr " + name +
                                   " gedruckt wurde, ist nicht bekannt: sein Druck wurde begonnen, aber nie als "
                                   "erledigt vermerkt. Bitte nicht nochmals buchen.",
                               "Kopie drucken", "Nicht drucken"),
          paraclass, [&](const QString& why) { warn(notPrinted + " " + why); });
      // A copy that failed leaves the voucher as much in doubt as it was, never owed as one not printed.
      if (answer == outbox::Answer::Again) {
        if (const PrintResult copy = printEntryVoucher(session, voucher, Voucher::Copy);
            copy.outcome != PrintOutcome::Failed)
          recorded(outbox::settle(session, voucher, asStep(copy)), "Der " + name + " ist gedruckt.");
      }
      continue;
    }
    if (!confirm(entryStored(voucher) + ", ihr " + name +
                 " wurde aber nie gedruckt. Bitte nicht nochmals buchen.\n\nJetzt drucken?")) {
      recorded(outbox::settle(session, voucher, {StepState::Done}), notPrinted);
      continue;
    }
    if (recorded(outbox::claim(session, voucher),
                 entryStored(voucher) + ", ihr " + name + " wurde aber nicht gedruckt."))
      printVoucher(session, voucher);
  }
}

void forgetPutOffSteps() { putOffSteps().clear(); }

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

void finishClosing(Session& session, const Row<Repolist>& report, const ClosingSheet& sheet, const ClosedDay& day) {
  const QString number = QString::number(day.number);
  finishDay(session, report, sheet, day, closingReportJob(number, day.kabuchnr), true);
  if (exportsClosings())
    handOver(session, closingExport(session, closingExportJob(number, day.kabuchnr), day.number), false);
}

void finishOwedClosings(Session& session, const std::vector<outbox::Job>& owed) {
  // Looked up for the first report owed, so that a missing layout keeps no hand-over back.
  std::optional<std::optional<Row<Repolist>>> layout;
  for (const outbox::Job& step : owed) {
    const qint64 number = step.subject.toLongLong();
    if (step.kind == kinds::closingHandOver || step.kind == kinds::closingExport) {
      handOver(
          session,
          step.kind == kinds::closingHandOver ? closingHandOver(step, number) : closingExport(session, step, number),
          false);
      continue;
    }
    if (step.kind != kinds::closingReport) continue;
    if (!layout) layout = closingReportEntry("LOS");
    const std::optional<Row<Repolist>>& report = *layout;
    if (!report) continue;
    const ClosingSheet sheet = closingSheet(session, Bonstati::losung == number);
    if (sheet.days.empty()) continue;
    const ClosedDay day{sheet.days.front(), number, step.payload};
    if (printReport(session, step, false, *report, sheet, day))
      recorded(outbox::settle(session, step, {StepState::Done}),
               QString("Der Bericht des Tagesabschlusses Nr. %1 ist gedruckt.").arg(number));
  }
  finishClosingSms(session);
}

void finishClosingSms(Session& session) {
  const messaging::StaffSmsTold told{
      "der Tagesabschluss ist gespeichert",
      "Der Tagesabschluss ist gespeichert; die SMS werden beim nächsten Start der Kasse oder mit dem nächsten "
      "Tagesabschluss an diesem Arbeitsplatz gesendet."};
  guarded([&] {
    messaging::finishStaffSms(session, messaging::SmsService::Pool, told, paraclass,
                              [](const QString& text) { warn(text); });
  });
}

}  // namespace money
