#pragma once

#include "money/exports/rules/fibu.h"

namespace money {

/// The folder "rzlexport" of the program folder.
QString rzlFolder();

/// Writes the invoices that a closing of a branch settled by "Zahlschein" as RZL's account and booking files. Customers
/// without a debit-customer number get one. False when there are no such invoices; nothing is written then.
bool rzlexport(Session& session, qint64 closing, qint64 branch, const QString& folder = rzlFolder());
/// The same for every closing of the period; answers how many had such invoices.
int exportrzl(Session& session, const Fibu& job);

}  // namespace money
