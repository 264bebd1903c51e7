// The outbox's receivers of what the register owes (`money/rules/owed_jobs.h`): the receipt's printout. It names its
// job in doubt as the user has read it, prints a copy ("Kopie") where the original may exist, and asks "Jetzt drucken?"
// of a printout that was never begun.

#include "data/outbox/receivers.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "money/register/windows/checkout.h"
#include "money/rules/owed_jobs.h"
#include "money/rules/takings.h"
#include "money/windows/follow_ups.h"

namespace money {
namespace {

using outbox::Answer;
using outbox::Doubt;
using outbox::Job;
using outbox::User;

/// Where a printout of a receiver was never begun: whether it is printed now. Declined, it is done.
Answer offered(Session& session, const Job& job, const QString& question, const QString& notPrinted) {
  if (confirm(question + "\n\nJetzt drucken?")) return Answer::Again;
  recorded(outbox::settle(session, job, {StepState::Done}), notPrinted);
  return Answer::Done;
}

// The receipt's printout.

QString receiptStored(const Job& job) { return "Der Bon " + job.subject + " ist gespeichert"; }

StepResult printReceiptOf(const Session& session, const Job& job, ReceiptPrint print) {
  const Rows<Bonstati> lines = storedReceipt(session, job.subject);
  if (lines.empty()) return {StepState::Done};  // nothing left to print
  return asStep(printOrOffer(receiptReport(session, lines, print)));
}

[[maybe_unused]] const bool receiptPrintoutEnrolled = outbox::enroll({
    .kind = kinds::receiptPrintout,
    .send = [](Session& session, const Job& job,
               const User&) { return printReceiptOf(session, job, ReceiptPrint::Original); },
    .doubt = [](Session&, const Job& job, const QString&, const User&) -> std::optional<Doubt> {
      // The printer may have it: a kill, or a failure to record it, left its end unknown.
      return Doubt::again(receiptStored(job) +
                              ". Ob er gedruckt wurde, ist nicht bekannt: sein Druck wurde begonnen, aber nie als "
                              "erledigt vermerkt. Bitte nicht nochmals kassieren.",
                          "Kopie drucken", "Nicht drucken");
    },
    .again = [](Session& session, const Job& job,
                const User&) { return printReceiptOf(session, job, ReceiptPrint::Copy); },
    .offer =
        [](Session& session, const Job& job, const User&) {
          return offered(session, job,
                         receiptStored(job) + ", wurde aber nie gedruckt. Bitte nicht nochmals kassieren.",
                         "Der Bon " + job.subject + " wird nicht gedruckt.");
        },
    .told =
        [](const Session&, const Job& job, StepState state) {
          return state == StepState::Done ? "Der Bon " + job.subject + " ist gedruckt."
                                          : receiptStored(job) + ", wurde aber nicht gedruckt.";
        },
});

}  // namespace
}  // namespace money
