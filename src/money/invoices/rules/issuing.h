#pragma once

#include "money/invoices/rules/invoice.h"

namespace money {

/// Gives a draft the next number of its range and stores it, in one transaction, which may lie within the caller's. A
/// draft with a payment date is stored as paid in full.
Invoice issueInvoice(Session& session, Invoice draft);

/// "26ZS010042": year, code, branch and the running number of the range. It stands or falls with the caller's
/// transaction, so that a range has no gap.
QString drawInvoiceNumber(Session& session, const QString& numkreis, const QString& code, QDate date);

}  // namespace money
