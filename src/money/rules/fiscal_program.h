#pragma once

#include "data/outbox/step_result.h"
#include "platform/waiting.h"

// The DSFinV-K program of a German shop, which keeps the fiscal records and the security device (TSE). Nothing is
// signed here. Each call waits for the program, at most `receiverBound()` and as long as its observer (which may be
// null) lets it, so none may be made inside a transaction.

namespace money {

struct TseCheck {
  /// Whether cash-book entries may be booked; also where no check is due.
  bool passed = true;
  /// To be shown when not empty: the program has answered a code that has no meaning.
  QString message = {};
};

TseCheck checkTse(WaitObserver* observer = nullptr);

/// Whether the shop hands its closings and new cash-book entries over: only then are they owed.
bool handsOver();

// These two are done at once unless the shop hands its records over. They are refused where the program cannot be
// started or ends with an error code, for then it has not the records, and in doubt where it was started and did not
// end as it should (it crashed, or did not end in time): it may have taken them or not. `why` says which.

StepResult handOverClosing(qint64 closing, const QString& voucherNumber, WaitObserver* observer = nullptr);
StepResult handOverCashBookEntry(const QString& voucherNumber, WaitObserver* observer = nullptr);

}  // namespace money
