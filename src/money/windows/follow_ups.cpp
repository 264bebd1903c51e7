#include "money/windows/follow_ups.h"

#include <set>
#include <tuple>

#include "core/paths.h"
#include "core/settings.h"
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

const QString untilNextStart =
    "Das konnte in der Datenbank nicht vermerkt werden; der nächste Start fragt darum, ob es geschehen ist.";

/// Records how far a step has come, after its action was stored. A failure is told in `told`, which says what is
/// stored and done; the database's own words go to the error log only, since they may ask to try again.
bool record(const QString& told, const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const std::exception& error) {
    logUnexpected(error);
    warn(told);
    return false;
  }
}

/// The steps in doubt that the user put off in this run, by workstation, step and subject.
using StepKey = std::tuple<QString, int, QString>;
std::set<StepKey>& putOffSteps() {
  static std::set<StepKey> steps;
  return steps;
}
StepKey keyOf(const Owed& owed) { return {folders().workstation, int(owed.step), owed.subject}; }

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
  Owed owed;
  /// What is handed over, for the user: "Der Tagesabschluss Nr. 55".
  QString subject;
  /// What the user reads when it fails.
  QString failure;
  std::function<void()> receiver;
  Receiver program = fiscalProgram;
  /// How a failed one that the user skips is finished, told with the failure; empty for nothing more.
  QString skipped = {};
};

/// Hands a step over: claimed first unless it was begun with its action (`claimed`), and offered again until it is
/// done or given up. One that an earlier run began is asked of the user, since the receiving program may have it;
/// where the user put it off in this run, only if `putOff` says so.
void handOver(Session& session, const HandOver& step, bool claimed, const std::optional<Owed>& done = std::nullopt,
              PutOff putOff = PutOff::AskAgain) {
  const QString handedOverText = step.subject + " ist " + step.program.to + " übergeben.";
  // Answers whether to hand it over (again), after the user has looked into the receiving program.
  const auto askUser = [&](const QString& cause) {
    const int answer = paraclass(step.subject + " wurde vielleicht schon " + step.program.to + " übergeben: " + cause +
                                     " Bitte sehen Sie " + step.program.in + " nach.",
                                 {"Jetzt übergeben", "Ist übergeben", "Später"});
    if (answer == 3) {
      putOffSteps().insert(keyOf(step.owed));
    } else {
      putOffSteps().erase(keyOf(step.owed));
    }
    if (answer == 2) settleDone(session, step.owed, handedOverText);
    return answer == 1;
  };
  if (step.owed.begun && putOff == PutOff::LeaveForTheRun && putOffSteps().contains(keyOf(step.owed))) return;
  if (step.owed.begun) {
    if (!askUser("die Übergabe wurde begonnen, aber nie als erledigt vermerkt.")) return;
  } else if (!claimed && !claim(session, step.owed, step.failure, done)) {
    return;
  }
  for (;;) {
    bool handedOver = false;
    std::optional<QString> doubt;
    repeatable(step.skipped.isEmpty() ? step.failure : step.failure + " " + step.skipped, [&] {
      handedOver = guarded([&] {
                     try {
                       step.receiver();
                     } catch (const HandOverInDoubt& error) {
                       doubt = error.message();
                     }
                   }) &&
                   !doubt;
      return handedOver || doubt;
    });
    if (handedOver) return settleDone(session, step.owed, handedOverText);
    // Left begun, so that the next start asks again where the user does not decide now.
    if (doubt && askUser(*doubt)) continue;
    if (!doubt) releaseFailed(session, step.owed);
    return;
  }
}

HandOver entryHandOver(const Owed& owed) {
  const QString number = owed.subject.trimmed();
  return {owed, "Die Buchung " + number,
          QString("Die Buchung %1 ist gespeichert, wurde aber nicht an das Fiskalprogramm übergeben.").arg(number),
          [subject = owed.subject] { handOverCashBookEntry(subject); }};
}

/// Where a closing's hand-over that failed and was skipped is offered again (`finishOwedClosings`).
const QString closingSkipped =
    "Die Übergabe wird, wenn Sie sie überspringen, beim nächsten Start der Kasse oder des Tagesabschlusses wieder "
    "angeboten.";

HandOver closingHandOver(const Owed& owed, qint64 number) {
  return {owed,
          QString("Der Tagesabschluss Nr. %1").arg(number),
          QString("Der Tagesabschluss Nr. %1 ist gespeichert.\nEr wurde nicht an das Fiskalprogramm übergeben.")
              .arg(number),
          [number, voucher = owed.kabuchnr] { handOverClosing(number, voucher); },
          fiscalProgram,
          closingSkipped};
}

/// The closing's files for the accounting program, of the day that its receipt lines bear.
HandOver closingExport(Session& session, const Owed& owed, qint64 number) {
  return {
      owed,
      QString("Der Tagesabschluss Nr. %1").arg(number),
      QString("Der Tagesabschluss Nr. %1 ist gespeichert.\nEr wurde nicht an die Buchhaltung übergeben.").arg(number),
      [&session, number] {
        const auto line = session.find<Bonstati>(Bonstati::losung == number);
        if (line) exportClosing(session, number, (*line)[Bonstati::datum]);
      },
      accounting,
      closingSkipped};
}

/// The report of a stored closing: begun with the closing (`claimed`) or claimed here, and offered again until it is
/// printed or given up. One that an earlier run began is printed, if the user wants it, as a reprint. Answers whether
/// it is done, and leaves forgetting it to the caller.
bool printReport(Session& session, const Owed& owed, bool claimed, const Row<Repolist>& report,
                 const ClosingSheet& sheet, const ClosedDay& day) {
  const QString stored = QString("Der Tagesabschluss Nr. %1 ist gespeichert.").arg(day.number);
  if (owed.begun) {
    const int answer = paraclass(stored +
                                     " Ob sein Bericht gedruckt wurde, ist nicht bekannt: sein Druck wurde begonnen, "
                                     "aber nie als erledigt vermerkt.",
                                 {"Nachdruck", "Nicht drucken"});
    if (answer == 2) return true;
    const auto reprint = answer == 1 ? closingReportEntry("RLOS") : std::nullopt;
    return reprint && printClosingReport(session, *reprint, sheet, day) != Outcome::Failed;
  }
  const QString failure = stored + "\nDer Bericht wurde nicht gedruckt.";
  if (!claimed && !claim(session, owed, failure)) return false;
  bool printed = false;
  repeatable(failure, [&] { return printed = printClosingReport(session, report, sheet, day) != Outcome::Failed; });
  if (!printed) releaseFailed(session, owed);
  return printed;
}

/// The closing's report, and then its hand-over, which is claimed in the commit that forgets the report.
void finishDay(Session& session, const Row<Repolist>& report, const ClosingSheet& sheet, const ClosedDay& day,
               const Owed& owedReport, bool claimed) {
  const bool printed = printReport(session, owedReport, claimed, report, sheet, day);
  const QString done = QString("Der Bericht des Tagesabschlusses Nr. %1 ist gedruckt.").arg(day.number);
  if (!handsOver()) {
    if (printed) settleDone(session, owedReport, done);
    return;
  }
  const Owed owed{OwedStep::ClosingHandOver, owedReport.subject, day.kabuchnr};
  if (printed) {
    bool mine = false;
    // The hand-over is not begun where its claim fails: it waits for the next start, which offers it.
    record(done + " " + untilNextStart +
               QString("\nDer Tagesabschluss ist noch nicht an das Fiskalprogramm übergeben; das bietet der nächste "
                       "Start an."),
           [&] { mine = begin(session, owed, owedReport); });
    if (mine) handOver(session, closingHandOver(owed, day.number), true);
    return;
  }
  handOver(session, closingHandOver(owed, day.number), false);
}

}  // namespace

bool claim(Session& session, const Owed& owed, const QString& failure, const std::optional<Owed>& done) {
  bool mine = false;
  record(failure + " Die Datenbank ist nicht erreichbar; das wird beim nächsten Start angeboten.",
         [&] { mine = begin(session, owed, done); });
  return mine;
}

Outcome printOrOffer(const Report& report) {
  switch (print(report, Destination::printer()).outcome) {
    case PrintOutcome::Printed: return Outcome::Printed;
    case PrintOutcome::ShownOnly: return Outcome::Shown;
    // Where there is no printer, the user did not want it on the screen.
    case PrintOutcome::Cancelled: return Outcome::Declined;
    case PrintOutcome::Failed: break;
  }
  return Outcome::Failed;
}

void settleDone(Session& session, const Owed& owed, const QString& done) {
  record(done + " " + untilNextStart, [&] { settle(session, owed); });
}

void releaseFailed(Session& session, const Owed& owed) {
  // Where even that fails, the step stays begun, and the next start asks whether it was done.
  record("Auch das konnte in der Datenbank nicht vermerkt werden; der nächste Start fragt darum danach.",
         [&] { release(session, owed); });
}

void handOverEntry(Session& session, const QString& voucherNumber) {
  handOver(session, entryHandOver({OwedStep::CashBookHandOver, voucherNumber}), true);
}

void finishOwedEntries(Session& session, const std::vector<Owed>& owed, PutOff putOff) {
  for (const Owed& step : owed) {
    if (step.step == OwedStep::CashBookHandOver) handOver(session, entryHandOver(step), false, std::nullopt, putOff);
  }
}

void forgetPutOffSteps() { putOffSteps().clear(); }

std::optional<Row<Repolist>> closingReportEntry(const QString& printtype) {
  const auto report = findReport(ReportKey{"", "PCKA", printtype});
  if (report && layoutExists((*report)[Repolist::cdosname])) return report;
  warn(REPORTNOTFOUND_LOC);
  return std::nullopt;
}

Outcome printClosingReport(const Session& session, const Row<Repolist>& entry, const ClosingSheet& sheet,
                           const ClosedDay& day) {
  Report report;
  if (!guarded([&] { report = reportOf(entry, closingReport(session, sheet, day)); })) return Outcome::Failed;
  if (oSettings.repedit != 1) return printOrOffer(report);
  editLayout(report);
  return Outcome::Printed;
}

void finishClosing(Session& session, const Row<Repolist>& report, const ClosingSheet& sheet, const ClosedDay& day) {
  const QString number = QString::number(day.number);
  finishDay(session, report, sheet, day, {OwedStep::ClosingReport, number, day.kabuchnr}, true);
  if (exportsClosings())
    handOver(session, closingExport(session, {OwedStep::ClosingExport, number, day.kabuchnr}, day.number), false);
}

void finishOwedClosings(Session& session, const std::vector<Owed>& owed) {
  // Looked up for the first report owed, so that a missing layout keeps no hand-over back.
  std::optional<std::optional<Row<Repolist>>> layout;
  for (const Owed& step : owed) {
    const qint64 number = step.subject.toLongLong();
    if (step.step == OwedStep::ClosingHandOver || step.step == OwedStep::ClosingExport) {
      handOver(
          session,
          step.step == OwedStep::ClosingHandOver ? closingHandOver(step, number) : closingExport(session, step, number),
          false);
      continue;
    }
    if (step.step != OwedStep::ClosingReport) continue;
    if (!layout) layout = closingReportEntry("LOS");
    const std::optional<Row<Repolist>>& report = *layout;
    if (!report) continue;
    const ClosingSheet sheet = closingSheet(session, Bonstati::losung == number);
    if (sheet.days.empty()) continue;
    const ClosedDay day{sheet.days.front(), number, step.kabuchnr};
    if (printReport(session, step, false, *report, sheet, day))
      settleDone(session, step, QString("Der Bericht des Tagesabschlusses Nr. %1 ist gedruckt.").arg(number));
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
