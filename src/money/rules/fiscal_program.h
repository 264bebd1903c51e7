#pragma once

#include "core/error.h"

// The DSFinV-K program of a German shop, which keeps the fiscal records and the security device (TSE). Nothing is
// signed here. Each call waits for the program, so none may be made inside a transaction.

namespace money {

struct TseCheck {
  /// Whether cash-book entries may be booked; also where no check is due.
  bool passed = true;
  /// To be shown when not empty: the program has answered a code that has no meaning.
  QString message = {};
};

TseCheck checkTse();

/// Whether the shop hands its closings and new cash-book entries over: only then are they owed.
bool handsOver();

/// The program was started and did not end as it should (it crashed, or did not end in time): it may have taken the
/// records or not.
class HandOverInDoubt : public Error {
 public:
  using Error::Error;
};

// These two do nothing unless the shop hands its records over. They throw Error when the program cannot be started or
// ends with an error code, for then the records are not handed over, and HandOverInDoubt where that is not known.

void handOverClosing(qint64 closing, const QString& voucherNumber);
void handOverCashBookEntry(const QString& voucherNumber);

}  // namespace money
