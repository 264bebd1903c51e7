// The outbox's receivers of what the register, the cash book and the closing owe (`money/rules/owed_jobs.h`): the
// receipt's and the voucher's printouts, the closing's report, the hand-overs to the fiscal program and the closing's
// export. Each names its job in doubt as the user has read it, prints a copy ("Kopie", the closing's "Nachdruck") where
// the original may exist, and asks "Jetzt drucken?" of a printout that was never begun.

#include "core/settings.h"
#include "data/outbox/dispatch.h"
#include "data/tables/money/buch.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "messaging/dispatch/rules/staff_sms.h"
#include "money/closing/rules/closing_report.h"
#include "money/exports/rules/closing_export.h"
#include "money/register/windows/checkout.h"
#include "money/rules/fiscal_program.h"
#include "money/rules/owed_jobs.h"
#include "money/rules/takings.h"
#include "money/windows/follow_ups.h"
#include "money/windows/repeatable.h"

namespace money {
namespace {

using outbox::Answer;
using outbox::Ask;
using outbox::Doubt;
using outbox::Job;
using outbox::User;

/// Where a printout of a receiver was never begun: whether it is printed now. Declined, it is done.
outbox::Offered offered(const QString& question, const QString& notPrinted) {
  if (confirm(question + "\n\nJetzt drucken?")) return Answer::Again;
  return {Answer::Done, notPrinted};
}

// The receipt's printout.

QString receiptNamed(const ReceiptNumber& receipt) { return "Der Bon " + receipt.bonnum; }
QString receiptStored(const ReceiptNumber& receipt) { return receiptNamed(receipt) + " ist gespeichert"; }

StepResult printReceiptOf(const Session& session, const ReceiptNumber& receipt, ReceiptPrint print) {
  const Rows<Bonstati> lines = storedReceipt(session, receipt.bonnum);
  if (lines.empty()) return {StepState::Done};  // nothing left to print
  return asStep(printOrOffer(receiptReport(session, lines, print)));
}

/// The original, of the stored lines. Whatever fails tells that the receipt is stored and how to print it; one that the
/// user did not want on the screen is done as decided, and not printed.
StepResult printOriginal(const Session& session, const ReceiptNumber& receipt) {
  const QString reprint =
      receiptStored(receipt) + ". Bitte nicht nochmals kassieren, sondern über \"Nachdruck\" drucken.";
  bool gone = false;
  PrintResult printed;
  const bool ran = afterStored(reprint, [&] {
    const Rows<Bonstati> lines = storedReceipt(session, receipt.bonnum);
    gone = lines.empty();
    if (!gone) printed = printOrOffer(receiptReport(session, lines, ReceiptPrint::Original));
  });
  if (gone) return {StepState::Done};  // nothing left to print
  if (ran && (printed.outcome == PrintOutcome::Cancelled || printed.outcome == PrintOutcome::Failed)) warn(reprint);
  if (printed.outcome == PrintOutcome::Cancelled)
    return {.state = StepState::Done, .decided = receiptNamed(receipt) + " wird nicht gedruckt."};
  return asStep(printed);
}

/// What the user reads where another workstation has the printout that this one went to print, or had it.
QString printedElsewhere(const QString& named, const outbox::Elsewhere& where) {
  return where.live ? QString("%1 wird %2 gedruckt; hier geschieht nichts damit.").arg(named, where.at())
                    : QString("%1 ist %2 schon gedruckt oder erledigt worden; hier geschieht nichts damit.")
                          .arg(named, where.at());
}

[[maybe_unused]] const bool receiptPrintoutEnrolled = outbox::enroll(
    kinds::receiptPrintout,
    {
        .send = [](Session& session, const Job&, const ReceiptNumber& receipt, const auto&,
                   const User&) { return printOriginal(session, receipt); },
        .doubt = [](Session&, const Job&, const ReceiptNumber& receipt, const auto&, const QString&,
                    const User&) -> Doubt {
          // The printer may have it: a kill, or a failure to record it, left its end unknown.
          return Ask::again(receiptStored(receipt) +
                                ". Ob er gedruckt wurde, ist nicht bekannt: sein Druck wurde begonnen, aber nie als "
                                "erledigt vermerkt. Bitte nicht nochmals kassieren.",
                            "Kopie drucken", "Nicht drucken");
        },
        .again = [](Session& session, const Job&, const ReceiptNumber& receipt, const auto&,
                    const User&) { return printReceiptOf(session, receipt, ReceiptPrint::Copy); },
        .offer =
            [](Session&, const Job&, const ReceiptNumber& receipt, const auto&, const User&) {
              return offered(receiptStored(receipt) + ", wurde aber nie gedruckt. Bitte nicht nochmals kassieren.",
                             receiptNamed(receipt) + " wird nicht gedruckt.");
            },
        .settles = outbox::nothing,
        .locksFirst = outbox::nothing,
        .told =
            [](const Session&, const Job&, const ReceiptNumber& receipt, const auto&, StepState state) {
              return state == StepState::Done ? receiptNamed(receipt) + " ist gedruckt."
                                              : receiptStored(receipt) + ", wurde aber nicht gedruckt.";
            },
        .asked = outbox::Asked::BeforeItsNextChance,
        .elsewhere = [](const Session&, const Job&, const ReceiptNumber& receipt, const auto&,
                        const outbox::Elsewhere& where) { return printedElsewhere(receiptNamed(receipt), where); },
    });

// A cash-book entry's voucher.

enum class Voucher { Original, Copy };

/// The voucher of a stored entry, as the cash book's layout of its print type makes it, to the printer or, where the
/// setting `repedit` is 1, the screen. Answers what became of it; an entry that is gone has nothing to print.
PrintResult printEntryVoucher(const Session& session, const VoucherNumber& number, const QString& printType,
                              Voucher voucher) {
  const auto entry = session.find<Buch>(Buch::belegnr == number.belegnr);
  if (!entry) return {PrintOutcome::Cancelled};
  // Its rates print as every printout prints a rate.
  ReportData row(*entry);
  row.setRate("mwstproz", (*entry)[Buch::mwstproz]).setRate("mwst2proz", (*entry)[Buch::mwst2proz]);
  return print(
      [&] {
        return reportOf(ReportKey{"", "BUCH", printType},
                        ReportData().set("rows", std::vector{row}).set("kopie", voucher == Voucher::Copy));
      },
      oSettings.repedit == 1 ? Destination::screen() : Destination::printer());
}

QString voucherName(const QString& printType) { return printType == "AUSG" ? "Ausgabebeleg" : "Einnahmebeleg"; }

QString entryNamed(const VoucherNumber& entry) { return "Die Buchung " + entry.shown(); }
QString entryStored(const VoucherNumber& entry) { return entryNamed(entry) + " ist gespeichert"; }

[[maybe_unused]] const bool voucherPrintoutEnrolled = outbox::enroll(
    kinds::voucherPrintout,
    {
        .send =
            [](Session& session, const Job&, const VoucherNumber& entry, const QString& printType, const User& user) {
              const QString reprint =
                  entryStored(entry) +
                  QString(
                      ". Bitte nicht nochmals buchen, sondern den Beleg im Kassenbuch drucken: die Buchung und „%1“ "
                      "wählen, dann „Drucken“.")
                      .arg(voucherName(printType));
              PrintResult printed;
              const bool ran = afterStored(
                  reprint, [&] { printed = printEntryVoucher(session, entry, printType, Voucher::Original); });
              // The printout has told why it failed.
              if (ran && printed.outcome == PrintOutcome::Failed) user.tell(reprint);
              return asStep(printed);
            },
        .doubt = [](Session&, const Job&, const VoucherNumber& entry, const QString& printType, const QString&,
                    const User&) -> Doubt {
          // The printer may have it: a kill, or a failure to record it, left its end unknown.
          return Ask::again(entryStored(entry) + ". Ob ihr " + voucherName(printType) +
                                " gedruckt wurde, ist nicht bekannt: sein Druck wurde begonnen, aber nie als erledigt "
                                "vermerkt. Bitte nicht nochmals buchen.",
                            "Kopie drucken", "Nicht drucken");
        },
        .again = [](Session& session, const Job&, const VoucherNumber& entry, const QString& printType,
                    const User&) { return asStep(printEntryVoucher(session, entry, printType, Voucher::Copy)); },
        .offer =
            [](Session&, const Job&, const VoucherNumber& entry, const QString& printType, const User&) {
              return offered(
                  entryStored(entry) + ", ihr " + voucherName(printType) +
                      " wurde aber nie gedruckt. Bitte nicht nochmals buchen.",
                  "Der " + voucherName(printType) + " der Buchung " + entry.shown() + " wird nicht gedruckt.");
            },
        .settles = outbox::nothing,
        .locksFirst = outbox::nothing,
        .told =
            [](const Session&, const Job&, const VoucherNumber& entry, const QString& printType, StepState state) {
              return state == StepState::Done
                         ? "Der " + voucherName(printType) + " ist gedruckt."
                         : entryStored(entry) + ", ihr " + voucherName(printType) + " wurde aber nicht gedruckt.";
            },
        .asked = outbox::Asked::BeforeItsNextChance,
        .elsewhere =
            [](const Session&, const Job&, const VoucherNumber& entry, const QString& printType,
               const outbox::Elsewhere& where) {
              return printedElsewhere("Der " + voucherName(printType) + " der Buchung " + entry.shown(), where);
            },
    });

// The closing's report.

/// The sheet of a stored closing, from its receipt lines; its day has no days where those are gone.
std::pair<ClosingSheet, ClosedDay> closingOf(const Session& session, const ClosingNumber& closing,
                                             const ClosingReportPayload& payload) {
  const qint64 number = closing.losung;
  ClosingSheet sheet = closingSheet(session, Bonstati::losung == number);
  const ClosedDay day{sheet.days.empty() ? ClosingDay() : sheet.days.front(), number, payload.kabuchnr};
  return {std::move(sheet), day};
}

QString closingNamed(const ClosingNumber& closing) { return "Der Tagesabschluss Nr. " + closing.shown(); }
QString closingStored(const ClosingNumber& closing) { return closingNamed(closing) + " ist gespeichert."; }

/// The report as the layout of `printtype` makes it: as the closing counted it, where its job keeps that, else of its
/// stored lines; a closing whose lines are gone has nothing to print.
StepResult printReportAs(const Session& session, const ClosingNumber& closing, const ClosingReportPayload& payload,
                         const QString& printtype) {
  const qint64 number = closing.losung;
  std::function<ReportData()> data;
  if (payload.figures) {
    data = [&] { return closingReport(session, *payload.figures, number, payload.kabuchnr); };
  } else {
    const std::pair<ClosingSheet, ClosedDay> stored = closingOf(session, closing, payload);
    if (stored.first.days.empty()) return {StepState::Done};
    data = [&session, stored] { return closingReport(session, stored.first, stored.second); };
  }
  const auto layout = closingReportEntry(printtype);
  if (!layout) return {StepState::Refused};
  return printtype == "RLOS" ? asStep(printClosingReport(*layout, data)) : printReportOf(*layout, data, number);
}

/// The receiver of the closing's report of either kind.
outbox::Receiver<ClosingReportCodec, ClosingNumberCodec> closingReportReceiver() {
  using Payload = ClosingReportPayload;
  return {
      .send = [](Session& session, const Job&, const ClosingNumber& closing, const Payload& payload,
                 const User&) { return printReportAs(session, closing, payload, "LOS"); },
      .doubt = [](Session& session, const Job&, const ClosingNumber& closing, const Payload& payload, const QString&,
                  const User&) -> Doubt {
        // Its lines are gone: there is nothing to print, now or later.
        if (closingOf(session, closing, payload).first.days.empty()) return outbox::SettleDone{};
        return Ask::again(closingStored(closing) +
                              " Ob sein Bericht gedruckt wurde, ist nicht bekannt: sein Druck wurde begonnen, aber nie "
                              "als erledigt vermerkt.",
                          "Nachdruck", "Nicht drucken");
      },
      .again = [](Session& session, const Job&, const ClosingNumber& closing, const Payload& payload,
                  const User&) { return printReportAs(session, closing, payload, "RLOS"); },
      // One whose layout is missing, or whose lines are gone, keeps no hand-over back and waits.
      .offer =
          [](Session& session, const Job&, const ClosingNumber& closing, const Payload& payload, const User&) {
            return !closingOf(session, closing, payload).first.days.empty() && closingReportEntry("LOS")
                       ? Answer::Again
                       : Answer::Later;
          },
      .settles = outbox::nothing,
      .locksFirst = outbox::nothing,
      .told =
          [](const Session&, const Job&, const ClosingNumber& closing, const auto&, StepState state) {
            return state == StepState::Done
                       ? "Der Bericht des Tagesabschlusses Nr. " + closing.shown() + " ist gedruckt."
                       : closingStored(closing) + "\nDer Bericht wurde nicht gedruckt.";
          },
      .asked = outbox::Asked::BeforeItsNextChance,
      .elsewhere =
          [](const Session&, const Job&, const ClosingNumber& closing, const auto&, const outbox::Elsewhere& where) {
            return printedElsewhere("Der Bericht des Tagesabschlusses Nr. " + closing.shown(), where);
          },
  };
}

[[maybe_unused]] const bool closingReportEnrolled =
    outbox::enroll(kinds::closingReport, closingReportReceiver()) &&
    outbox::enroll(kinds::countedClosingReport, closingReportReceiver());

// The hand-overs.

/// A program that a hand-over goes to, for the user.
struct Program {
  /// "an das Fiskalprogramm"
  QString to;
  /// Where the user looks whether it has it: "im Fiskalprogramm".
  QString in;
};
const Program fiscalProgram{"an das Fiskalprogramm", "im Fiskalprogramm"};
const Program accounting{"an die Buchhaltung", "in der Buchhaltung"};

template <outbox::PayloadCodec C, outbox::SubjectCodec S>
struct HandOver {
  using Subject = typename S::Subject;
  Program program;
  /// What is handed over, for the user: "Der Tagesabschluss Nr. 55".
  std::function<QString(const Subject&)> subject;
  /// What the user reads where it was not handed over.
  std::function<QString(const Subject&)> failure;
  /// How a failed one that the user skips is finished, told with the failure; empty for nothing more.
  QString skipped;
  /// Hands it over, its wait for the program watched by the observer, which may be none.
  std::function<StepResult(Session&, const Subject&, const typename C::Payload&, WaitObserver*)> handOver;
};

/// A hand-over is offered again until it is done or the user gives it up, and one in doubt is asked about at once,
/// since the user can look into the receiving program.
template <outbox::PayloadCodec C, outbox::SubjectCodec S>
outbox::Receiver<C, S> handingOver(const HandOver<C, S>& to) {
  using Subject = typename S::Subject;
  return {.send =
              [to](Session& session, const Job&, const Subject& subject, const typename C::Payload& payload,
                   const User& user) {
                StepResult result;
                repeatable(to.skipped.isEmpty() ? to.failure(subject) : to.failure(subject) + " " + to.skipped, [&] {
                  if (!guardedStep([&] { result = to.handOver(session, subject, payload, user.wait); }))
                    result = {StepState::Refused};
                  if (result.state == StepState::Refused && !result.why.isEmpty()) user.tell(result.why);
                  return result.state != StepState::Refused;
                });
                return result;
              },
          .doubt = [to](Session&, const Job&, const Subject& subject, const auto&, const QString& cause,
                        const User&) -> Doubt {
            return Ask::again(
                to.subject(subject) + " wurde vielleicht schon " + to.program.to + " übergeben: " +
                    (cause.isEmpty() ? "die Übergabe wurde begonnen, aber nie als erledigt vermerkt." : cause) +
                    " Bitte sehen Sie " + to.program.in + " nach.",
                "Jetzt übergeben", "Ist übergeben", "Später");
          },
          .again = outbox::nothing,
          .offer = outbox::nothing,
          .settles = outbox::nothing,
          .locksFirst = outbox::nothing,
          .told =
              [to](const Session&, const Job&, const Subject& subject, const auto&, StepState state) {
                return state == StepState::Done ? to.subject(subject) + " ist " + to.program.to + " übergeben."
                                                : to.failure(subject);
              },
          .asked = outbox::Asked::AtOnce,
          .elsewhere =
              [to](const Session&, const Job&, const Subject& subject, const auto&, const outbox::Elsewhere& where) {
                return where.live ? QString("%1 wird %2 %3 übergeben; hier geschieht nichts damit.")
                                        .arg(to.subject(subject), where.at(), to.program.to)
                                  : QString(
                                        "%1 ist %2 schon %3 übergeben oder erledigt worden; hier geschieht nichts "
                                        "damit.")
                                        .arg(to.subject(subject), where.at(), to.program.to);
              }};
}

/// Where a closing's hand-over that failed and was skipped is offered again.
const QString closingSkipped =
    "Die Übergabe wird, wenn Sie sie überspringen, beim nächsten Start der Kasse oder des Tagesabschlusses wieder "
    "angeboten.";

[[maybe_unused]] const bool cashBookHandOverEnrolled = outbox::enroll(
    kinds::cashBookHandOver,
    handingOver<outbox::NoPayload, VoucherNumberCodec>({
        .program = fiscalProgram,
        .subject = entryNamed,
        .failure =
            [](const VoucherNumber& entry) {
              return entryNamed(entry) + " ist gespeichert, wurde aber nicht an das Fiskalprogramm übergeben.";
            },
        .skipped = {},
        .handOver = [](Session&, const VoucherNumber& entry, const auto&,
                       WaitObserver* observer) { return handOverCashBookEntry(entry.belegnr, observer); },
    }));

[[maybe_unused]] const bool closingHandOverEnrolled = outbox::enroll(
    kinds::closingHandOver,
    handingOver<outbox::TextPayload, ClosingNumberCodec>({
        .program = fiscalProgram,
        .subject = closingNamed,
        .failure =
            [](const ClosingNumber& closing) {
              return closingStored(closing) + "\nEr wurde nicht an das Fiskalprogramm übergeben.";
            },
        .skipped = closingSkipped,
        .handOver = [](Session&, const ClosingNumber& closing, const QString& kabuchnr,
                       WaitObserver* observer) { return handOverClosing(closing.losung, kabuchnr, observer); },
    }));

/// The closing's files for the accounting program, of the day that its receipt lines bear.
[[maybe_unused]] const bool closingExportEnrolled = outbox::enroll(
    kinds::closingExport, handingOver<outbox::TextPayload, ClosingNumberCodec>({
                              .program = accounting,
                              .subject = closingNamed,
                              .failure =
                                  [](const ClosingNumber& closing) {
                                    return closingStored(closing) + "\nEr wurde nicht an die Buchhaltung übergeben.";
                                  },
                              .skipped = closingSkipped,
                              .handOver =
                                  [](Session& session, const ClosingNumber& closing, const auto&, WaitObserver*) {
                                    if (const auto line = session.find<Bonstati>(Bonstati::losung == closing.losung))
                                      exportClosing(session, closing.losung, (*line)[Bonstati::datum]);
                                    return StepResult{StepState::Done};
                                  },
                          }));

// The closing's SMS to the staff, which go by the pool service and tell what the closing stored.
[[maybe_unused]] const bool closingSmsEnrolled =
    messaging::enrollStaffSms(messaging::SmsService::Pool, closingSmsTold());

}  // namespace
}  // namespace money
