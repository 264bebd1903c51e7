#pragma once

#include "money/invoices/rules/invoice.h"
#include "reports/report.h"

namespace money {

/// The document in the layout of its template, under the head of the branch that issued it.
Report invoiceReport(const Session& session, const Invoice& invoice);

/// What the layouts of all documents share: `branch`, the country's words `currency`, `taxName` and `taxIdName`, and
/// the address as the list `address`.
ReportData letterData(const Session& session, qint64 branch, const QStringList& address);
/// `rates`, `net`, `tax`, `gross`, `deposit`, `depositTax` and `due`.
ReportData totalsData(const InvoiceTotals& totals);

/// The customer's address lines, blank ones included.
QStringList customerAddress(const Row<Rechnung>& head);
/// The insurer's, as the invoice window lines them up beside a customer's: its second name line where a person's
/// salutation stands. A printout addresses the insurer as `insurer_letters.h` says.
QStringList insurerAddress(const Row<Rechnung>& head);

/// "USt." or "MwSt.", as the shop's country says.
QString taxName();

}  // namespace money
