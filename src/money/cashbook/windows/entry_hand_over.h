#pragma once

#include "data/session.h"

namespace money {

/// Hands a stored cash-book entry to the fiscal program, offered again until it is done or the user gives it up; what
/// is given up stays owed.
void handOverEntry(Session& session, const QString& voucherNumber);
/// The same for every entry of the register that still owes its hand-over.
void finishOwedEntries(Session& session);

}  // namespace money
