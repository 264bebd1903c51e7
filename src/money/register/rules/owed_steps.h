#pragma once

#include "data/session.h"

// The steps that follow a stored action at this register (`OwedSteps`): recorded in the action's transaction, so that
// a step that a kill or a failure after the commit left undone is finished once, by the next start or closing.

namespace money {

enum class OwedStep { ReceiptPrintout = 1, ClosingReport = 2, ClosingHandOver = 3, CashBookHandOver = 4 };

struct Owed {
  OwedStep step;
  /// The receipt's, the closing's or the cash-book entry's number.
  QString subject;
  /// A closing's voucher number.
  QString kabuchnr = {};
};

/// Records, in the open transaction, that the step is still to follow what it stores.
void owe(Session& session, const Owed& owed);
/// Forgets the step, which is done.
void settle(Session& session, const Owed& owed);
/// What this register still owes of these steps, the oldest first.
std::vector<Owed> owedSteps(const Session& session, const std::vector<OwedStep>& steps);

}  // namespace money
