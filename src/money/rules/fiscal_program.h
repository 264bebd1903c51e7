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

// These two are done at once unless the shop hands its records over. They are done where the program ends with 0,
// refused where it cannot be started, for then it has not the records, and in doubt wherever else: it crashed, did
// not end in time, or ended with another code, none of which says whether it took them. `why` says which.

StepResult handOverClosing(qint64 closing, const QString& voucherNumber, WaitObserver* observer = nullptr);
StepResult handOverCashBookEntry(const QString& voucherNumber, WaitObserver* observer = nullptr);

}  // namespace money
