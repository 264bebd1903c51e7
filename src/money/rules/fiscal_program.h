#pragma once

#include <QString>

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

// These two do nothing unless the shop hands its records over. They throw Error when the program cannot be run or
// ends with an error code: the records are not handed over then.

void handOverClosing(qint64 closing, const QString& voucherNumber);
void handOverCashBookEntry(const QString& voucherNumber);

}  // namespace money
