/*
 * Both functions go through `repeatable`, which wraps one guarded attempt at the hand-over and
 * holds the message for an entry that is stored but not handed over.
 */
#include "money/cashbook/windows/entry_hand_over.h"

#include "money/cashbook/windows/repeatable.h"
#include "money/register/rules/fiscal_program.h"
#include "money/register/rules/owed_steps.h"

namespace money {

void handOverEntry(Session& session, const QString& voucherNumber) {
  repeatable(QString("Die Buchung %1 ist gespeichert, wurde aber nicht an das Fiskalprogramm übergeben.")
                 .arg(voucherNumber.trimmed()),
             [&] {
               return guarded([&] {
                 handOverCashBookEntry(voucherNumber);
                 // Settled only after the hand-over returns; if that throws, this line is skipped.
                 settle(session, {OwedStep::CashBookHandOver, voucherNumber});
               });
             });
}

void finishOwedEntries(Session& session) {
  for (const Owed& owed : owedSteps(session, {OwedStep::CashBookHandOver})) handOverEntry(session, owed.subject);
}

}  // namespace money
